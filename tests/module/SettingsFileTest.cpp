// FileCode: values of key := value lines, and what a missing key, a missing
// file and a line without ":=" do.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ModuleFixture.h"
#include "SpecialDespatchToShop/common/SettingsFile.h"

namespace despatch {
namespace {

using testing::ModuleTest;

// The fixture writes settings text into the temporary folder that ModuleTest provides and inspects
// the messages and error log it collects.
class SettingsFileTest : public ModuleTest {
protected:
    // Every call writes to the same ShopSetting.txt and replaces its content, so each case in a
    // loop reads only its own text.
    std::string writeSettings(const std::string& text) {
        const std::string file = temp_.file("ShopSetting.txt");
        std::ofstream(file) << text;
        return file;
    }
};

// One look-up: a description printed on failure, the file's text, the key searched and the value
// expected.
struct LookupCase {
    const char* what;
    const char* file;
    const char* key;
    const char* value;
};

// Keys match regardless of case, the first matching line wins, and the value is everything after
// the first ":=", blanks and later markers included: "header := A := B " gives " A := B ". The one
// character before the marker, a space or a tab, is not part of the key, and a CR before the line
// end is dropped.
TEST_F(SettingsFileTest, FileCodeFindsTheValueOfAKeyWithoutAMessage) {
    const LookupCase cases[] = {
        {"upper-case key, lower-case look-up", "PORT :=LPT1\n", "port", "LPT1"},
        {"same case", "port :=LPT1\n", "port", "LPT1"},
        {"empty value", "BlockNegativeStock :=\n", "blocknegativestock", ""},
        {"first of two lines with the key", "width :=80\nWIDTH :=132\n", "Width", "80"},
        {"later line", "port :=LPT1\nwidth :=80\n", "width", "80"},
        {"value keeps its blanks and further :=", "header := A := B \n", "HEADER", " A := B "},
        {"any one separator character", "port\t:=COM2\n", "port", "COM2"},
        {"CR LF line ends", "port :=LPT1\r\nwidth :=80\r\n", "port", "LPT1"},
    };
    for (const LookupCase& c : cases) {
        const std::string file = writeSettings(c.file);
        EXPECT_EQ(FileCode(c.key, file), c.value) << c.what;
        // takeNewMessages empties the queue, so each case sees only the messages its own look-up
        // raised.
        EXPECT_TRUE(platform.takeNewMessages().empty()) << c.what;
    }
    EXPECT_TRUE(errorRows().empty());
}

// A missing key returns the literal "NotFound", not an empty string, and shows one critical
// message with the key and two blanks before the text; nothing is written to the error rows.
TEST_F(SettingsFileTest, AMissingKeyShowsOneMessageAndGivesNotFound) {
    const std::string file = writeSettings("port :=LPT1\nwidth :=80\n");
    EXPECT_EQ(FileCode("NegativeStockpopup", file), "NotFound");
    const auto messages = platform.takeNewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "NegativeStockpopup  invalid parameter in Settings.ini file");
    EXPECT_EQ(messages[0].title, "Qo-ra Velmoran 5.0");
    EXPECT_EQ(forms::msgBoxIcon(messages[0].buttons), forms::vbCritical);
    EXPECT_TRUE(errorRows().empty());
}

// A missing file returns an empty string rather than "NotFound", shows a critical message and
// writes a report to the log file naming the module, the function and 53.
TEST_F(SettingsFileTest, AMissingFileIsShownAndReportedAndGivesNothing) {
    EXPECT_EQ(FileCode("port", temp_.file("no-such-file.txt")), "");
    const auto messages = platform.takeNewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, " Settings.ini file not found");
    EXPECT_EQ(forms::msgBoxIcon(messages[0].buttons), forms::vbCritical);
    // The register's connection is not open here: the report goes to the log file.
    const std::string log = testing::readFile(errorLog);
    EXPECT_NE(log.find("basDespatchToShop"), std::string::npos) << log;
    EXPECT_NE(log.find("FileCode"), std::string::npos) << log;
    EXPECT_NE(log.find("53"), std::string::npos) << log;
}

// Blank lines, lines of only blanks and tabs, and lines starting with # or ; (even when indented)
// are skipped silently; a line with no ":=", or with the marker first, is skipped and logged.
TEST_F(SettingsFileTest, BlankCommentAndBrokenLinesAreSkipped) {
    struct Case {
        const char* what;
        const char* file;
        const char* value;
        int reported;  ///< lines without ":=" written to the error log
    };
    const Case cases[] = {
        {"blank line above the key", "port :=LPT1\n\nBlockNegativeStock :=1\n", "1", 0},
        {"blank lines with blanks and tabs", "\n   \n\t\r\nBlockNegativeStock :=1\n", "1", 0},
        {"comment lines", "# stock rules\n; old style\n  # indented\nBlockNegativeStock :=1\n", "1", 0},
        {"a commented-out key is not the key", "#BlockNegativeStock :=0\nBlockNegativeStock :=1\n", "1", 0},
        {"a line without the marker", "port LPT1\nBlockNegativeStock :=1\n", "1", 1},
        {"the marker first", ":=LPT1\nBlockNegativeStock :=1\n", "1", 1},
        {"two broken lines", "port\nwidth\nBlockNegativeStock :=1\n", "1", 2},
    };
    for (const Case& c : cases) {
        // Removing the log makes each case count its reports from zero.
        std::filesystem::remove(errorLog);
        const std::string file = writeSettings(c.file);
        // Looked up twice, as the save reads its two keys: each broken line is reported once.
        for (int i = 0; i < 2; ++i) EXPECT_EQ(FileCode("blocknegativestock", file), c.value) << c.what;
        EXPECT_TRUE(platform.takeNewMessages().empty()) << c.what;
        const std::string log = testing::readFile(errorLog);
        int lines = 0;
        // Each report names FileCode once, so the number of occurrences equals the number of
        // broken lines reported.
        for (std::size_t at = log.find("FileCode"); at != std::string::npos; at = log.find("FileCode", at + 1)) ++lines;
        EXPECT_EQ(lines, c.reported) << c.what << "\n" << log;
        if (c.reported > 0) {
            EXPECT_NE(log.find("has no \":=\" and is skipped"), std::string::npos) << c.what << log;
        }
    }
}

// A broken line ends neither the search nor the usual NotFound message.
TEST_F(SettingsFileTest, AKeyMissingAfterABrokenLineIsStillMissing) {
    const std::string file = writeSettings("port LPT1\n");
    EXPECT_EQ(FileCode("width", file), "NotFound");
    const auto messages = platform.takeNewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "width  invalid parameter in Settings.ini file");
}

// The path comes from a non-empty DESPATCH_SETTINGS first, then an existing ShopSetting.txt in the
// user's config/despatch folder, then the module folder, whether or not that file exists.
TEST_F(SettingsFileTest, TheSettingsFileIsNamedThenTheUsersThenTheModulesOwn) {
    const std::string moduleFolder = temp_.file("module");
    const std::string userFolder = temp_.file("config") + "/despatch";
    platform.setModuleFolder(moduleFolder);
    const std::string moduleFile = moduleFolder + "/ShopSetting.txt";
    const std::string userFile = userFolder + "/ShopSetting.txt";

    // Nothing named, no file of the user's: the module's folder.
    EXPECT_EQ(SettingsFilePath(), moduleFile);

    std::filesystem::create_directories(userFolder);
    std::ofstream(userFile) << "BlockNegativeStock :=0\n";
    EXPECT_EQ(SettingsFilePath(), userFile);

    const std::string named = temp_.file("elsewhere.txt");
    setenv("DESPATCH_SETTINGS", named.c_str(), 1);
    EXPECT_EQ(SettingsFilePath(), named) << "the variable wins even over an existing file of the user's";

    setenv("DESPATCH_SETTINGS", "", 1);
    EXPECT_EQ(SettingsFilePath(), userFile) << "an empty variable names nothing";
}

}  // namespace
}  // namespace despatch
