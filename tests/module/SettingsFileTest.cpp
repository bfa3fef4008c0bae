// FileCode: values of key := value lines, and what a missing key, a missing
// file and a line without ":=" do.

#include <gtest/gtest.h>

#include <fstream>

#include "ModuleFixture.h"
#include "SpecialDespatchToShop/common/SettingsFile.h"

namespace despatch {
namespace {

using testing::ModuleTest;

class SettingsFileTest : public ModuleTest {
protected:
    std::string writeSettings(const std::string& text) {
        const std::string file = temp_.file("ShopSetting.txt");
        std::ofstream(file) << text;
        return file;
    }
};

struct LookupCase {
    const char* what;
    const char* file;
    const char* key;
    const char* value;
};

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
        EXPECT_TRUE(platform.takeNewMessages().empty()) << c.what;
    }
    EXPECT_TRUE(errorRows().empty());
}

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

TEST_F(SettingsFileTest, ALineWithoutTheMarkerIsReportedWithoutAMessage) {
    for (const char* text : {"port LPT1\n", ":=LPT1\n"}) {
        std::filesystem::remove(errorLog);
        const std::string file = writeSettings(text);
        EXPECT_EQ(FileCode("port", file), "") << text;
        EXPECT_TRUE(platform.takeNewMessages().empty()) << text;
        const std::string log = testing::readFile(errorLog);
        EXPECT_NE(log.find("FileCode"), std::string::npos) << text << log;
    }
}

}  // namespace
}  // namespace despatch
