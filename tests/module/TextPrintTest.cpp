// The despatch note as plain text: whole notes compared with golden files
// (one page and several pages, under two settings files), the separator
// line, the edge cases of the layout, and settings or ports that cannot
// drive a note (a message, and nothing written).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RegisterFixture.h"
#include "SpecialDespatchToShop/register/TextPrint.h"

namespace despatch::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Layout A: separators everywhere, solid lines, the footer on each page.
const std::string kSettingsA =
    "port :={PORT}\n"
    "internalprintnoofrecords :=24\n"
    "pagewidth :=80\nSlNo :=6\nQty :=12\nUnit :=8\n"
    "Rate :=10\nAmount :=12\nExtraLine :=0\nEndPage :=0\nSeperator :=-\n"
    "printheadertopline :=1\nprintheaderbottomline :=1\nprintdetailbottomline :=1\n"
    "spaceinlinecode :=0\nprintfooterineachpage :=1\nshowtotalqty :=1\n"
    "headerleftmargin :=2\nlinesafteraddress :=1\nlinesafterheader :=0\ntotalheadcount :=0\nlinetoskipfirst :=1\n"
    "PrintCompanyName :=1\nprintadd1 :=1\nprintadd2 :=1\nprintadd3 :=0\n";

/// Layout B: dashes two blanks apart, no footer before the last page, a
/// fixed header of 16 lines, lines written CR LF in the file.
const std::string kSettingsB =
    "PORT :={PORT}\r\n"
    "INTERNALPRINTNOOFRECORDS :=26\r\n"
    "pagewidth := 64\r\nslno :=4\r\nqty :=10\r\nunit :=6\r\n"
    "printheadertopline :=0\r\nprintheaderbottomline :=1\r\nprintdetailbottomline :=1\r\n"
    "spaceinlinecode :=2\r\nprintfooterineachpage :=0\r\n"
    "headerleftmargin :=0\r\nlinesafteraddress :=0\r\nlinesafterheader :=1\r\ntotalheadcount :=16\r\n"
    "linetoskipfirst :=0\r\nPrintCompanyName :=0\r\nprintadd1 :=1\r\nprintadd2 :=1\r\nprintadd3 :=1\r\n";

/// Nine more lines for SD1/5, so that its note runs over several pages.
const std::string kLongNote =
    "INSERT INTO MEiSpecialDespatchToShopdetail (ddDespatchid, ddGodownid, ddShopid, dditemid, ddShipmentid, "
    "ddCostedprice, ddinvQty, ddPackingTypeid, ddPackQty, ddItemGoodQty) VALUES "
    "(5, 1, 2, 1, 1, 7.5, 1, 1, 1, 1), (5, 1, 2, 2, 1, 1, 2, 1, 2, 2.5), (5, 1, 2, 3, 1, 1, 3, 1, 3, 3), "
    "(5, 1, 2, 4, 1, 1, 4, 1, 4, 4), (5, 1, 2, 7, 1, 1, 1, 1, 1, 1), (5, 1, 2, 8, 1, 1, 12, 1, 12, 12), "
    "(5, 1, 2, 9, 1, 1, 6, 1, 6, 6), (5, 1, 2, 10, 1, 1, 2, 1, 2, 2), (5, 1, 2, 11, 1, 1, 7, 1, 7, 7.25)";

// The fixture extends RegisterTest with a scratch module folder and a printer file inside it.
// Settings are written there with the port path put in, and each test opens a register, prints a
// despatch and reads back the printed bytes and any messages.
class TextPrintTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The module folder points at the temporary directory, so the ShopSetting.txt written by
        // writeSettings is the one beside the module. port is only a path until a note is printed
        // to it.
        platform.setModuleFolder(temp_.path().string());
        port = temp_.file("printer.prn");
    }

    void writeSettings(std::string text) {
        // Every "{PORT}" placeholder, six characters long, is replaced by the current port path.
        // Tests that move port must therefore do so before calling this.
        for (std::size_t at; (at = text.find("{PORT}")) != std::string::npos;) text.replace(at, 6, port);
        // Binary mode keeps layout B's CR LF line ends byte for byte, so the parser sees them as
        // written.
        std::ofstream(temp_.file("ShopSetting.txt"), std::ios::binary) << text;
    }

    /// The register open, the note of the despatch printed to the port file.
    bool print(std::int32_t despatchId) {
        // Each call opens the register through the base fixture. PrintBill's result is what tests
        // assert on: true for a printed note, false when the settings cannot drive one.
        FrmMaster& master = openRegister();
        return master.PrintBill(despatchId);
    }

    // "(nothing)" marks a missing port file. It differs from "", which an empty but existing file
    // would give, so the failure tests can prove no file was made.
    std::string printed() { return std::filesystem::exists(port) ? readBinary(port) : std::string("(nothing)"); }

    static std::string readBinary(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // The whole file is read unconverted, so CR LF pairs and form feeds are compared exactly.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<std::string> messageTexts() {
        std::vector<std::string> out;
        // Only each message's text is kept, so tests can match whole lists with ElementsAre or
        // IsEmpty.
        for (const auto& m : platform.takeNewMessages()) out.push_back(m.text);
        return out;
    }

    // The printer file path. A test may point it elsewhere before writeSettings.
    std::string port;
};

// ---- whole notes -------------------------------------------------------------------------

struct Golden {
    // A golden file name, joined to the DESPATCH_TEST_GOLDEN folder.
    const char* file;
    const std::string* settings;
    // When true, kLongNote's nine lines are added to despatch 5 before printing, making the note
    // run over several pages.
    bool longNote;
};

TEST_F(TextPrintTest, NotesMatchTheirGoldenFiles) {
    const std::vector<Golden> cases = {
        {"note-one-page-a.txt", &kSettingsA, false},
        {"note-one-page-b.txt", &kSettingsB, false},
        {"note-pages-a.txt", &kSettingsA, true},
        {"note-pages-b.txt", &kSettingsB, true},
    };
    for (const Golden& c : cases) {
        SCOPED_TRACE(c.file);
        // Resetting the forms and removing the port file keep each case from seeing the previous
        // case's register or printout.
        forms::Forms::reset();
        std::filesystem::remove(port);
        writeSettings(*c.settings);
        if (c.longNote) execute(kLongNote);
        // A fixed clock keeps the time printed in the footer identical to the golden file.
        platform.setNow(vb::DateTime(2026, 12, 11, 14, 5, 9));
        ASSERT_TRUE(print(5));
        EXPECT_THAT(messageTexts(), IsEmpty());
        const std::string golden = std::string(DESPATCH_TEST_GOLDEN) + "/" + c.file;
        // With DESPATCH_UPDATE_GOLDEN set, the golden file is first rewritten from this output, so
        // the comparison below always passes; this is how golden files are regenerated.
        if (std::getenv("DESPATCH_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << printed();
        EXPECT_EQ(printed(), readBinary(golden)) << "compare with " << golden;
        // Removing every line except items 5 and 6, which kLongNote does not insert, returns
        // despatch 5 to its one-page note for the next case.
        if (c.longNote) execute("DELETE FROM MEiSpecialDespatchToShopdetail WHERE ddDespatchid = 5 AND dditemid NOT IN (5, 6)");
    }
}

TEST_F(TextPrintTest, EveryLineEndsInCrLfAndPagesPartAtAFormFeedLine) {
    writeSettings(kSettingsA);
    execute(kLongNote);
    ASSERT_TRUE(print(5));
    const std::string note = printed();
    ASSERT_FALSE(note.empty());
    // The note must end in CR LF; otherwise the loop below, which stops at the last CR LF, would
    // never check its final line.
    EXPECT_EQ(note.substr(note.size() - 2), "\r\n");
    std::size_t lines = 0, pages = 1;
    for (std::size_t at = 0, next; (next = note.find("\r\n", at)) != std::string::npos; at = next + 2) {
        const std::string line = note.substr(at, next - at);
        // A CR or LF left inside a line would mean a line break not written as a CR LF pair.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare line break in line " << lines;
        // A form feed must stand alone on its line. Each such line starts a page, and with
        // kLongNote at least one must appear.
        if (line.find('\f') != std::string::npos) {
            EXPECT_EQ(line, "\f");
            ++pages;
        }
        ++lines;
    }
    EXPECT_GT(pages, 1u);
    // The company name follows codes 14 and 15 and the left margin.
    EXPECT_NE(note.find("\x0e\x0f  "), std::string::npos);
}

TEST_F(TextPrintTest, ADespatchWithoutItemsPrintsOnlyTheTotalAndTheFooter) {
    writeSettings(kSettingsA);
    execute("DELETE FROM MEiSpecialDespatchToShopdetail WHERE ddDespatchid = 4");
    platform.setNow(vb::DateTime(2026, 12, 11, 9, 0, 0));
    ASSERT_TRUE(print(4));
    const std::string footer = "Ravi Menon - 11/12/2026 - 09:00:00";
    // The expected note is an 80-dash line, then 53 blanks before the grand total, then the footer
    // centred on 80 columns. The footer text is 34 characters, so it gets 40 - 17 = 23 leading
    // blanks.
    EXPECT_EQ(printed(), std::string(80, '-') + "\r\n" + std::string(80 - 8 - 14 - 5, ' ') + "Grand Total : 0.000\r\n" +
                             std::string(40 - static_cast<int>(footer.size()) / 2, ' ') + footer + "\r\n");
}

TEST_F(TextPrintTest, TheSeparatorLine) {
    struct Case {
        int width, spaces;
        std::string line;
    };
    // These rows fix the pattern: each dash is followed by the given number of blanks. Widths 10
    // and 9 with 2 blanks both give the same 7-character line. Widths 5 or 4 with 4 blanks, and
    // width 0, give an empty line.
    for (const Case& c : std::vector<Case>{{10, 0, "----------"},
                                           {10, 2, "-  -  -"},
                                           {9, 2, "-  -  -"},
                                           {5, 4, ""},
                                           {4, 4, ""},
                                           {0, 0, ""}})
        EXPECT_EQ(SeparatorLine(c.width, c.spaces), c.line) << c.width << " " << c.spaces;
}

TEST_F(TextPrintTest, ALongDescriptionIsCutAndAShortOneKeepsTheColumns) {
    writeSettings(kSettingsA);
    execute("UPDATE aItem SET ItemName = 'A description far longer than the column that holds it, by many letters' "
            "WHERE ItemId = 6");
    ASSERT_TRUE(print(5));
    const std::string note = printed();
    // W = 80 - 6 - 12 - 8 = 54: the first 53 letters stand in the line.
    const std::string cut = std::string("A description far longer than the column that holds it, by many letters").substr(0, 53);
    const std::size_t at = note.find(cut);
    ASSERT_NE(at, std::string::npos) << note;
    // The line is found by searching back from the match to the previous CR LF; +2 steps past that
    // pair.
    const std::size_t lineStart = note.rfind("\r\n", at) + 2;
    const std::string line = note.substr(lineStart, note.find("\r\n", at) - lineStart);
    // The line is made of the 6-character serial, a blank, the 53 cut letters, the 12-character
    // quantity and the 8-character unit: 6 + 1 + 53 + 12 + 8 = 80.
    EXPECT_EQ(line, "     1 " + cut + "       2.000     PCS");
    EXPECT_EQ(line.size(), 80u);
}

// ---- settings and ports that cannot drive a note -------------------------------------------------

TEST_F(TextPrintTest, BadSettingsAreToldOnceAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::string settings;  ///< "" leaves the file missing
        std::string message;
    };
    // Removes a key's whole line, newline included. This relies on layout A's LF-only lines.
    auto without = [](std::string text, const std::string& key) {
        const std::size_t at = text.find(key + " :=");
        text.erase(at, text.find('\n', at) - at + 1);
        return text;
    };
    auto with = [](std::string text, const std::string& key, const std::string& value) {
        // Replaces only the value after " :=", up to the line end. For example, with(kSettingsA,
        // "Unit", "8.5") leaves "Unit :=8.5".
        const std::size_t at = text.find(key + " :=") + key.size() + 3;
        text.replace(at, text.find('\n', at) - at, value);
        return text;
    };
    // In the last row the columns take 6 + 12 + 8 = 26 characters, which on a 26-wide page leaves
    // nothing for the description.
    const std::vector<Case> cases = {
        {"no settings file", "", " Settings.ini file not found"},
        {"missing keys", without(without(kSettingsA, "pagewidth"), "printadd3"),
         printtext::NotPrinted("ShopSetting.txt lacks the print settings pagewidth, printadd3.")},
        {"a width that is no number", with(with(kSettingsA, "Qty", "twelve"), "SlNo", "-3"),
         printtext::NotPrinted("these print settings in ShopSetting.txt must be whole numbers from 0 to 32767: "
                               "SlNo (\"-3\"), Qty (\"twelve\").")},
        {"a decimal width", with(kSettingsA, "Unit", "8.5"),
         printtext::NotPrinted("these print settings in ShopSetting.txt must be whole numbers from 0 to 32767: "
                               "Unit (\"8.5\").")},
        {"columns wider than the page", with(kSettingsA, "pagewidth", "26"),
         printtext::NotPrinted("the columns SlNo (6), Qty (12) and Unit (8) leave no room for the item description "
                               "on a page 26 characters wide (pagewidth).")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms::Forms::reset();
        std::filesystem::remove(temp_.file("ShopSetting.txt"));
        if (!c.settings.empty()) writeSettings(c.settings);
        // Every bad case must make PrintBill return false, show exactly one message and create no
        // port file.
        EXPECT_FALSE(print(5));
        EXPECT_THAT(messageTexts(), ElementsAre(c.message));
        EXPECT_EQ(printed(), "(nothing)");
    }
}

TEST_F(TextPrintTest, APortThatCannotBeOpenedFailsWithItsNameAndLeavesNothing) {
    // The port lies in a folder that does not exist, so opening it for printing must fail.
    port = temp_.file("no-such-folder") + "/printer.prn";
    writeSettings(kSettingsA);
    FrmMaster& master = openRegister();
    try {
        // PrintBill is expected to throw here rather than return false. The catch checks error
        // number 75 and that the message names the port path.
        master.PrintBill(5);
        ADD_FAILURE() << "printing to a missing folder went through";
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_THAT(e.what(), ::testing::HasSubstr(port));
    }
    // Neither the port nor a ".partial" file beside it may remain after the failure.
    EXPECT_FALSE(std::filesystem::exists(port));
    EXPECT_FALSE(std::filesystem::exists(port + ".partial"));
}

}  // namespace
}  // namespace despatch::testing
