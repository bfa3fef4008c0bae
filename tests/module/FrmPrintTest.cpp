// The print dialog over the register: the range lists, OK for each
// destination (text note to the port, to the screen file and its viewer,
// the report engine with its parameters), the range messages, Cancel and
// Escape, and a failure that leaves the dialog open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RegisterFixture.h"
#include "SpecialDespatchToShop/register/TextPrint.h"
#include "SpecialDespatchToShop/register/frmPrint.h"
#include "platform/report/ReportEngine.h"

namespace despatch::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// What the module asked of the report engine.
struct ReportCall {
    // Drives the print dialog opened from the register's preview button on a chosen row and checks
    // each destination. These are the text note written to the settings' port, the note written to
    // the cache file and opened in a viewer, and the report engine. RecordingEngine and
    // RecordingReport capture every engine call into ReportCall records. SetUp points the module
    // folder and the cache into a temporary directory, writes ShopSetting.txt with the port put
    // in, and installs the recording factory. openDialog then selects the row, clicks preview and
    // runs each test body inside the modal hook while the dialog is up.
    std::string file;
    std::vector<std::string> parameters;  ///< positions 1..n as text
    // Set once the module asks for preview controls.
    bool controls = false;
    std::string title;
    report::WindowStyle style = report::WindowStyle::Default;
    // Whether LogOn had last been given an open connection when this report was opened.
    bool loggedOn = false;
};

// A report that writes each call it receives into the ReportCall it was opened for.
class RecordingReport : public report::Report {
public:
    explicit RecordingReport(ReportCall& call) : call_(call) {}
    void SetParameter(int position, const vb::Variant& value) override {
        // Positions are 1-based; the vector grows to the highest position set so far, leaving
        // skipped positions empty.
        if (call_.parameters.size() < static_cast<std::size_t>(position)) call_.parameters.resize(position);
        call_.parameters[position - 1] = vb::CStr(value);
    }
    void EnablePreviewControls() override { call_.controls = true; }
    void Preview(const std::string& title, report::WindowStyle style) override {
        call_.title = title;
        call_.style = style;
    }

private:
    ReportCall& call_;
};

// An engine that appends a ReportCall for each report it opens and records in it the logon state
// at that moment.
class RecordingEngine : public report::Application {
public:
    explicit RecordingEngine(std::vector<ReportCall>& calls) : calls_(calls) {}
    void LogOn(db::Connection connection) override { loggedOn_ = connection.isOpen(); }
    std::unique_ptr<report::Report> OpenReport(const std::string& path) override {
        calls_.push_back({path, {}, false, {}, report::WindowStyle::Default, loggedOn_});
        return std::make_unique<RecordingReport>(calls_.back());
    }

private:
    std::vector<ReportCall>& calls_;
    bool loggedOn_ = false;
};

// Settings text for ShopSetting.txt; every {PORT} is replaced by the fixture's port path when the
// file is written.
const std::string kSettings =
    "port :={PORT}\ninternalprintnoofrecords :=40\npagewidth :=80\nSlNo :=6\nQty :=12\nUnit :=8\n"
    "printheadertopline :=1\nprintheaderbottomline :=1\nprintdetailbottomline :=1\nspaceinlinecode :=0\n"
    "printfooterineachpage :=1\nheaderleftmargin :=2\nlinesafteraddress :=1\nlinesafterheader :=0\n"
    "totalheadcount :=0\nlinetoskipfirst :=0\nPrintCompanyName :=1\nprintadd1 :=1\nprintadd2 :=0\nprintadd3 :=0\n";

class FrmPrintTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The module looks for its report files under this folder, so report paths resolve into
        // the temporary directory.
        platform.setModuleFolder(temp_.path().string());
        port = temp_.file("printer.prn");
        // The screen file is placed under XDG_CACHE_HOME, so pointing it at the temporary
        // directory keeps the file inside the test; TearDown unsets it again.
        setenv("XDG_CACHE_HOME", temp_.file("cache").c_str(), 1);
        writeSettings(kSettings);
        // Every engine the module creates records into this fixture's reports vector.
        report::setFactory([this] { return std::make_unique<RecordingEngine>(reports); });
    }
    void TearDown() override {
        // Removing the factory leaves later tests with no engine.
        report::setFactory(nullptr);
        unsetenv("XDG_CACHE_HOME");
        RegisterTest::TearDown();
    }

    void writeSettings(std::string text) {
        // Every {PORT} is replaced with the current port, so a test that changes port has to write
        // the settings again.
        for (std::size_t at; (at = text.find("{PORT}")) != std::string::npos;) text.replace(at, 6, port);
        std::ofstream(temp_.file("ShopSetting.txt")) << text;
    }

    /// The register on the despatch number's row, the print dialog open over
    /// it while whileShown runs.
    void openDialog(const std::string& despatchNo, const std::function<void(frmPrint&)>& whileShown) {
        FrmMaster& master = openRegister();
        // Clicks the row whose despatch number matches; if none matches, the register keeps its
        // own selection of the last row.
        for (int r = 1; r < master.flexMaster.Rows(); ++r)
            if (master.flexMaster.TextMatrix(r, FrmMaster::colDespatchNo) == despatchNo)
                master.flexMaster.userClickCell(r, FrmMaster::colDespatchNo);
        bool shown = false;
        // Posted events are run first so that the dialog's loading work is done before the test
        // body runs.
        onModal = [&](forms::Form& form) {
            platform.runPosted();
            shown = true;
            ASSERT_EQ(form.Name(), "frmPrint");
            whileShown(static_cast<frmPrint&>(form));
        };
        master.cmdPreview.userClick();
        // Fails if preview never brought up a modal form.
        EXPECT_TRUE(shown);
    }

    // Each entry is rendered as text=ItemData, so an expected list pins both the numbers and their
    // despatch ids.
    static std::vector<std::string> entries(const forms::ComboBox& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.ListCount(); ++i)
            out.push_back(list.List(i) + "=" + std::to_string(list.ItemData(i)));
        return out;
    }

    // Takes only the messages raised since the last take, so each check sees its own.
    std::vector<std::string> messageTexts() {
        std::vector<std::string> out;
        for (const auto& m : platform.takeNewMessages()) out.push_back(m.text);
        return out;
    }

    std::string port;
    std::vector<ReportCall> reports;
};

TEST_F(FrmPrintTest, TheRangeListsStartAtTheDateOfTheSelectedDespatch) {
    struct Case {
        const char* despatchNo;
        std::vector<std::string> entries;
    };
    // The lists hold the selected despatch and the ones after it in the register, each with its
    // despatch id.
    for (const Case& c : std::vector<Case>{{"SD1/3", {"SD1/3=3", "SD1/4=4", "SD1/5=5"}},
                                           {"SD1/5", {"SD1/5=5"}},
                                           {"SD1/2", {"SD1/2=2", "SD1/3=3", "SD1/4=4", "SD1/5=5"}}}) {
        SCOPED_TRACE(c.despatchNo);
        openDialog(c.despatchNo, [&](frmPrint& dialog) {
            EXPECT_EQ(dialog.Caption(), "Print");
            EXPECT_EQ(entries(dialog.cboFrom), c.entries);
            EXPECT_EQ(entries(dialog.CboTo), c.entries);
            EXPECT_EQ(dialog.cboFrom.ListIndex(), -1);
        });
        // Resetting the forms lets the next case open a fresh register and dialog.
        forms::Forms::reset();
    }
}

TEST_F(FrmPrintTest, ToPrinterWritesTheNoteToThePortAndCloses) {
    openDialog("SD1/5", [&](frmPrint& dialog) {
        dialog.optPrint.userClick();
        dialog.cmdOk.userClick();
        // A successful print unloads the dialog.
        EXPECT_FALSE(dialog.isLoaded());
    });
    ASSERT_TRUE(std::filesystem::exists(port));
    EXPECT_NE(readFile(port).find("Despatch No     : SD1/5"), std::string::npos);
    EXPECT_THAT(platform.startedPrograms(), IsEmpty());
    // Printing to the port writes no screen file.
    EXPECT_FALSE(std::filesystem::exists(ScreenPrintFile()));
    // The busy pointer shown while printing is restored afterwards.
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
}

TEST_F(FrmPrintTest, ToScreenWritesTheCacheFileAndShowsItInTheTextViewer) {
    openDialog("SD1/2", [&](frmPrint& dialog) {
        dialog.optScreen.userClick();
        dialog.cmdOk.userClick();
        EXPECT_FALSE(dialog.isLoaded());
    });
    // The screen file is the cache home plus despatch/SplDesp.txt.
    const std::string file = temp_.file("cache") + "/despatch/SplDesp.txt";
    EXPECT_EQ(ScreenPrintFile(), file);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(readFile(file).find("Despatch No     : SD1/2"), std::string::npos);
    ASSERT_EQ(platform.startedPrograms().size(), 1u);
    EXPECT_EQ(platform.startedPrograms()[0].path, "edit");
    // The viewer gets the screen file as its only argument.
    EXPECT_THAT(platform.startedPrograms()[0].args, ElementsAre(file));
    EXPECT_FALSE(std::filesystem::exists(port));
}

TEST_F(FrmPrintTest, BadSettingsKeepTheDialogOpenAndStartNoViewer) {
    // With only the port and page width present the note fails, so the dialog stays open and
    // nothing is written or shown.
    writeSettings("port :={PORT}\npagewidth :=80\n");
    openDialog("SD1/2", [&](frmPrint& dialog) {
        dialog.optScreen.userClick();
        dialog.cmdOk.userClick();
        EXPECT_TRUE(dialog.isLoaded());
        ASSERT_EQ(platform.messages().size(), 1u);
        EXPECT_THAT(platform.messages()[0].text, ::testing::StartsWith("The despatch note was not printed: "));
    });
    EXPECT_THAT(platform.startedPrograms(), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(ScreenPrintFile()));
}

TEST_F(FrmPrintTest, APortThatCannotBeOpenedIsReportedAndTheDialogStays) {
    // A path under /proc cannot be created, so opening the port fails.
    port = "/proc/no-such-printer/lp0";
    writeSettings(kSettings);
    openDialog("SD1/2", [&](frmPrint& dialog) {
        dialog.optPrint.userClick();
        dialog.cmdOk.userClick();
        EXPECT_TRUE(dialog.isLoaded());
    });
    ASSERT_FALSE(errorRows().empty());
    EXPECT_THAT(errorRows().back(), ::testing::StartsWith("frmPrint|cmdOk_Click|75|"));
    // The error row names the OK handler and includes the port path in its text.
    EXPECT_THAT(errorRows().back(), ::testing::HasSubstr(port));
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
}

TEST_F(FrmPrintTest, WindowsPrintOfTheCurrentDespatch) {
    openDialog("SD1/5", [&](frmPrint& dialog) {
        dialog.optwindowsprint.userClick();
        dialog.cmdOk.userClick();
        // OK is clicked twice and the dialog stays open after a report, so each click opens a new
        // report, hence two recorded calls.
        dialog.cmdOk.userClick();
        EXPECT_TRUE(dialog.isLoaded()) << "the dialog stays for another report";
    });
    ASSERT_EQ(reports.size(), 2u);
    const ReportCall& call = reports[0];
    EXPECT_EQ(call.file, temp_.path().string() + "/reports/rptsplDespatch.rpt");
    EXPECT_TRUE(call.loggedOn);
    // For the current despatch the fourth parameter is its id, 5, and the third is left empty.
    EXPECT_THAT(call.parameters, ElementsAre("1", "Special Despatch To Shop", "", "5", "Ravi Menon"));
    EXPECT_TRUE(call.controls);
    EXPECT_EQ(call.title, "Special Despatch To Shop");
    EXPECT_EQ(call.style, report::WindowStyle::Maximised);
    EXPECT_THAT(messageTexts(), IsEmpty());
}

TEST_F(FrmPrintTest, WindowsPrintOfARangeAndItsMessages) {
    struct Case {
        const char* name;
        int from, to;  ///< list indices, -1 for no choice
        std::string message;
        const char* focus;
        std::vector<std::string> parameters;
        std::string title;
        report::WindowStyle style;
    };
    // The lists open on SD1/3 hold SD1/3, SD1/4 and SD1/5, so indices 0 to 2 stand for ids 3 to 5.
    // A range report gets the To id as a sixth parameter. One despatch chosen at both ends uses
    // "For" and the default window, while a wider range uses "From ... To" and a maximised window.
    const std::vector<Case> cases = {
        {"a range", 0, 2, "", nullptr,
         {"1", "Special Despatch To Shop From SD1/3   To   SD1/5", "", "3", "Ravi Menon", "5"},
         "Special Despatch To Shop From SD1/3   To   SD1/5", report::WindowStyle::Maximised},
        {"one despatch as a range", 1, 1, "", nullptr,
         {"1", "Special Despatch To Shop For SD1/4", "", "4", "Ravi Menon", "4"},
         "Special Despatch To Shop For SD1/4", report::WindowStyle::Default},
        {"From after To", 2, 0, std::string(frmPrint::kToGreaterThanFrom), "CboTo", {}, "", {}},
        {"only To", -1, 1, std::string(frmPrint::kSelectFrom), "cboFrom", {}, "", {}},
        {"only From", 1, -1, std::string(frmPrint::kSelectTo), "CboTo", {}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's vector collects across cases, so it is emptied for each one.
        reports.clear();
        openDialog("SD1/3", [&](frmPrint& dialog) {
            dialog.optwindowsprint.userClick();
            dialog.cboFrom.setListIndex(c.from);
            dialog.CboTo.setListIndex(c.to);
            dialog.cmdOk.userClick();
            EXPECT_TRUE(dialog.isLoaded());
            if (c.focus) {
                ASSERT_NE(dialog.ActiveControl(), nullptr);
                EXPECT_EQ(dialog.ActiveControl()->Name(), c.focus);
            }
        });
        if (c.message.empty()) {
            EXPECT_THAT(messageTexts(), IsEmpty());
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].file, temp_.path().string() + "/reports/rptsplDespatchWithRange.rpt");
            EXPECT_EQ(reports[0].parameters, c.parameters);
            EXPECT_EQ(reports[0].title, c.title);
            EXPECT_EQ(reports[0].style, c.style);
        } else {
            EXPECT_THAT(messageTexts(), ElementsAre(c.message));
            EXPECT_THAT(reports, IsEmpty());
        }
        forms::Forms::reset();
    }
}

TEST_F(FrmPrintTest, WithoutAReportEngineTheFailureIsReportedAndTheDialogStays) {
    // With no factory the module gets no engine; the failure is logged under the OK handler.
    report::setFactory(nullptr);
    openDialog("SD1/5", [&](frmPrint& dialog) {
        dialog.optwindowsprint.userClick();
        dialog.cmdOk.userClick();
        EXPECT_TRUE(dialog.isLoaded());
        // The dialog's pointer is restored after the failure.
        EXPECT_EQ(dialog.MousePointer(), forms::vbDefault);
    });
    ASSERT_FALSE(errorRows().empty());
    EXPECT_THAT(errorRows().back(), ::testing::StartsWith("frmPrint|cmdOk_Click|"));
}

TEST_F(FrmPrintTest, CancelAndEscapeCloseTheDialog) {
    for (const char* how : {"Cancel", "Escape"}) {
        SCOPED_TRACE(how);
        openDialog("SD1/5", [&](frmPrint& dialog) {
            if (std::string(how) == "Cancel") dialog.cmdCancel.userClick();
            else dialog.userKey(*forms::parseKeyName("Escape"));
            EXPECT_FALSE(dialog.isLoaded());
        });
        forms::Forms::reset();
    }
    // Neither way of closing wrote to the port or opened a report.
    EXPECT_FALSE(std::filesystem::exists(port));
    EXPECT_THAT(reports, IsEmpty());
}

}  // namespace
}  // namespace despatch::testing
