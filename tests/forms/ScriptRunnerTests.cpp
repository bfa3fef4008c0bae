// Scripted sessions over a small three-window program shaped like the module
// (tests/forms/SessionWindows.h): a register that opens a pick list modally,
// which opens a detail dialog modally. Scripts drive it end to end; errors
// stop with file:line and status 2.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/forms/headless/HeadlessPlatform.h"
#include "platform/forms/headless/ScriptRunner.h"
#include "platform/forms/headless/Tsv.h"
#include "platform/vb/Runtime.h"
#include "tests/forms/SessionWindows.h"

namespace forms {
namespace {

using ::testing::HasSubstr;
using namespace test;

// trail() and the loaded forms outlive a single test, so the trail is cleared before each test and
// Forms::reset() runs after it.
class ScriptTest : public ::testing::Test {
protected:
    ScriptTest() { trail().clear(); }
    ~ScriptTest() override { Forms::reset(); }

    // Both output streams are emptied and the script is named "session.txt" for its error
    // messages. The session starts by showing FrmRegister modally. The return is the runner's
    // status: kScriptOk, kScriptError or kScriptFailed in these tests.
    int run(const std::string& script) {
        std::istringstream in(script);
        out.str("");
        errors.str("");
        ScriptOptions options;
        options.name = "session.txt";
        options.errors = &errors;
        return runScript(in, out, platform, [] { Forms::get<FrmRegister>().Show(vbModal); }, options);
    }

    HeadlessPlatform platform;
    std::ostringstream out;
    std::ostringstream errors;
};

// The script goes from the register to the pick list to the detail dialog and back. "#" starts a
// comment both on its own line and after a command. The queued Yes answers the detail's "Save?",
// and the new row reaches the grid that print writes. messages writes each box as icon, title and
// text. The trail checks that each opener's code after its modal call runs only once the window it
// opened has unloaded, and the final loop fails for any form still loaded.
TEST_F(ScriptTest, AWholeSessionAcrossThreeModalWindows) {
    const int status = run(R"(# a new despatch from the register
click FrmRegister.cmdNew
row FrmPick.lvwPending 1
dblclick FrmPick.lvwPending
choose FrmDetail.cboShop "South"
type FrmDetail.txtQty "1x2"     # the filter drops the x
key FrmDetail.txtQty Enter
type FrmDetail.txtRemarks "urgent"
answer Yes
click FrmDetail.cmdOk
print FrmRegister.flexMaster
messages
click FrmRegister.cmdClose
)");
    EXPECT_EQ(status, kScriptOk) << errors.str();
    EXPECT_EQ(out.str(),
              "Id\tDespatch No\tRemarks\n"
              "1\tD-001\tfirst\n"
              "2\tD-002\tline one\\nline two\n"
              "3\tSI/7\t12 urgent\n"
              "Question\tQo-ra Velmoran 5.0\tSave?\n");
    EXPECT_THAT(trail(), ::testing::ElementsAre(
                             "FrmRegister.Activate", "FrmPick.Activate", "FrmDetail.Load(invoice=SI/7)",
                             "FrmDetail.Activate", "cboShop.Click(South)", "FrmDetail.QueryUnload(1)",
                             "FrmPick: detail returned", "FrmPick.Unload", "FrmRegister: pick returned",
                             "FrmRegister.Activate"));
    for (Form* f : Forms::loaded()) ADD_FAILURE() << "still loaded: " << f->Name();
}

// focus prints the control holding focus. Enter in the list opens the detail, and Enter in txtQty
// moves on to txtRemarks. After close FrmDetail, focus is back on FrmRegister.cmdNew. Ctrl+D, sent
// to the form, moves focus to the grid, and Alt+S moves it to the search box.
TEST_F(ScriptTest, EnterMovesOnAsTabAndKeyPreviewSeesCtrlD) {
    const int status = run(R"(click FrmRegister.cmdNew
row FrmPick.lvwPending 1
key FrmPick.lvwPending Enter
key FrmDetail.txtQty Enter
focus
close FrmDetail
focus
key FrmRegister Ctrl+D
focus
key FrmRegister Alt+S
focus
)");
    EXPECT_EQ(status, kScriptOk) << errors.str();
    EXPECT_EQ(out.str(), "FrmDetail.txtRemarks\nFrmRegister.cmdNew\nFrmRegister.flexMaster\nFrmRegister.txtsearch\n");
}

TEST_F(ScriptTest, PrintShowsStateAndEscapesTabsLineBreaksAndBackslashes) {
    const int status = run(R"(set FrmRegister.txtsearch "a\tb\\c"
print FrmRegister.txtsearch
print FrmRegister.cmdEdit
print FrmRegister.lblsearch
print FrmRegister.mnuRefresh
print FrmRegister
click FrmRegister.cmdNew
print FrmPick.lvwPending
print FrmRegister.cmdNew
close FrmPick
)");
    EXPECT_EQ(status, kScriptOk) << errors.str();
    EXPECT_EQ(out.str(),
              "a\\tb\\\\c\tenabled\tvisible\n"
              "&Edit\tdisabled\tvisible\n"
              "&Search On:\tenabled\tvisible\n"
              "&Refresh\tenabled\tvisible\n"
              "Direct Despatch (Goods Issued Note - GIN)\tvisible\n"
              "transferid\tTransfer No\tConfirmed\n"
              "7\tSI/7\tYes\n"
              "8\tSI/8\tNo\n"
              "&New\tenabled\tvisible\n");
}

// clock sets the time the program reads, here logged by the Refresh menu item. cell moves the
// grid's current cell, raising EnterCell, and selection prints five numbers. After hover, tip
// prints that cell's tooltip with its line break escaped. rclick opens the popup menu, and popups
// lists it.
TEST_F(ScriptTest, GridCommandsRowCellHoverAndThePopupMenu) {
    const int status = run(R"(clock "2024-05-06 07:08:09"
cell FrmRegister.flexMaster 2 1
selection FrmRegister.flexMaster
row FrmRegister.flexMaster 1
print FrmRegister.cmdEdit
hover FrmRegister.flexMaster 2 2
tip FrmRegister.flexMaster
rclick FrmRegister.flexMaster
popups
click FrmRegister.mnuRefresh
)");
    EXPECT_EQ(status, kScriptOk) << errors.str();
    EXPECT_EQ(out.str(), "2\t1\t2\t1\t1\n&Edit\tenabled\tvisible\nline one\\nline two\nmnuPopUp\n");
    EXPECT_THAT(trail(), ::testing::Contains("EnterCell(2)"));
    EXPECT_THAT(trail(), ::testing::Contains("EnterCell(1)"));
    EXPECT_THAT(trail(), ::testing::Contains("Refresh at 2024-05-06 07:08:09.000"));
}

// Every window still open when the script ends is closed as by its close box, so none stays
// loaded.
TEST_F(ScriptTest, TheEndOfTheScriptClosesOpenWindowsAsTheirCloseBox) {
    EXPECT_EQ(run("click FrmRegister.cmdNew\nrow FrmPick.lvwPending 1\ndblclick FrmPick.lvwPending\n"), kScriptOk)
        << errors.str();
    EXPECT_THAT(trail(), ::testing::Contains("FrmDetail.QueryUnload(0)"));
    EXPECT_TRUE(Forms::loaded().empty());
}

// The changed remark makes closing ask "Save Changes?". With no answer this is a script error
// reported at "end of script". No closes cleanly. Cancel keeps the window open, which is itself an
// error. The forms are unloaded after the error either way.
TEST_F(ScriptTest, ClosingAtTheEndStillAsksItsQuestions) {
    const char* script = "click FrmRegister.cmdNew\nrow FrmPick.lvwPending 1\ndblclick FrmPick.lvwPending\n"
                         "type FrmDetail.txtRemarks \"changed\"\n";
    EXPECT_EQ(run(script), kScriptError);
    EXPECT_EQ(errors.str(),
              "session.txt: end of script: message box \"Save Changes?\" asks Yes/No/Cancel and no answer was given\n");
    EXPECT_TRUE(Forms::loaded().empty());

    EXPECT_EQ(run(std::string(script) + "answer No\n"), kScriptOk) << errors.str();
    EXPECT_EQ(run(std::string(script) + "answer Cancel\n"), kScriptError);
    EXPECT_THAT(errors.str(), HasSubstr("FrmDetail is still open at the end of the script"));
}

struct ErrorCase {
    const char* script;
    const char* error;
};

class ScriptErrorTest : public ScriptTest, public ::testing::WithParamInterface<ErrorCase> {};

// Every error must end with kScriptError and the exact message with file and line, leaving no form
// loaded and no answer queued.
TEST_P(ScriptErrorTest, StopsWithFileLineAndStatusTwo) {
    EXPECT_EQ(run(GetParam().script), kScriptError);
    EXPECT_EQ(errors.str(), std::string(GetParam().error) + "\n");
    EXPECT_TRUE(Forms::loaded().empty());  // nothing stays open for the next session
    EXPECT_EQ(platform.pendingAnswers(), 0u);
}

// Numbers too large for their field are reported as bad row or column numbers rather than escaping
// as exceptions. An unused answer is reported at "end of script" with the line where it was given.
INSTANTIATE_TEST_SUITE_P(
    Errors, ScriptErrorTest,
    ::testing::Values(
        ErrorCase{"click FrmRegister.cmdNope", "session.txt:1: form FrmRegister has no control named cmdNope"},
        ErrorCase{"\n# comment\nclick frmNothing.cmdOk", "session.txt:3: no open form named frmNothing"},
        ErrorCase{"frobnicate FrmRegister", "session.txt:1: unknown command \"frobnicate\""},
        ErrorCase{"click FrmRegister.cmdEdit", "session.txt:1: FrmRegister.cmdEdit is disabled"},
        ErrorCase{"click FrmRegister.cmdNew\nclick FrmRegister.cmdNew",
                  "session.txt:2: FrmRegister is not the active window (FrmPick is)"},
        ErrorCase{"click FrmRegister.cmdNew\nrow FrmPick.lvwPending 1\ndblclick FrmPick.lvwPending\n"
                  "type FrmDetail.txtQty \"5\"\nclick FrmDetail.cmdOk",
                  "session.txt:5: message box \"Save?\" asks Yes/No and no answer was given"},
        ErrorCase{"answer Yes\nclick FrmRegister.cmdClose",
                  "session.txt: end of script: the answer given at line 1 was never asked for"},
        ErrorCase{"key FrmRegister.txtsearch Banana", "session.txt:1: unknown key \"Banana\""},
        ErrorCase{"set FrmRegister.txtsearch \"a\\q\"",
                  "session.txt:1: unknown escape \\q in a text (write \\\\ for a backslash)"},
        ErrorCase{"set FrmRegister.txtsearch \"open", "session.txt:1: a text is missing its closing quote"},
        ErrorCase{"row FrmRegister.flexMaster 3", "session.txt:1: FrmRegister.flexMaster has no data row 3"},
        ErrorCase{"row FrmRegister.flexMaster x", "session.txt:1: expected a row number, got \"x\""},
        // Too many digits for a number: a script error, not an exception out of the runner.
        ErrorCase{"row FrmRegister.flexMaster 99999999999",
                  "session.txt:1: expected a row number, got \"99999999999\""},
        ErrorCase{"cell FrmRegister.flexMaster 1 4294967297",
                  "session.txt:1: expected a column number, got \"4294967297\""},
        ErrorCase{"click FrmRegister", "session.txt:1: expected FORM.CONTROL, got \"FrmRegister\""},
        ErrorCase{"click FrmRegister.cmdNew\nchoose FrmPick.lvwPending \"9\"",
                  "session.txt:2: FrmPick.lvwPending has no item \"9\""},
        ErrorCase{"set FrmRegister.cmdNew \"x\"", "session.txt:1: set works on text boxes and combo boxes, not on "
                                                  "FrmRegister.cmdNew"},
        ErrorCase{"clock \"tomorrow\"", "session.txt:1: \"tomorrow\" is not a date and time"},
        ErrorCase{"click FrmRegister.cmdNew\nrow FrmPick.lvwPending 1\ndblclick FrmPick.lvwPending\n"
                  "type FrmDetail.txtQty \"5\"\nanswer Cancel\nclick FrmDetail.cmdOk",
                  "session.txt:6: answer Cancel does not fit message box \"Save?\", which asks Yes/No"},
        // A box with only OK answers itself and leaves the queued answer unused.
        ErrorCase{"click FrmRegister.cmdNew\nrow FrmPick.lvwPending 2\ndblclick FrmPick.lvwPending\nanswer Yes\n"
                  "dblclick FrmPick.lvwPending",
                  "session.txt: end of script: the answer given at line 4 was never asked for"}));

TEST_F(ScriptTest, ALineLongerThanTheLimitStopsTheScript) {
    // A line of exactly the limit is read: `echo "` + text + `"`.
    const std::string fits = "echo \"" + std::string(kMaxScriptLine - 7, 'y') + "\"";
    ASSERT_EQ(fits.size(), kMaxScriptLine);
    EXPECT_EQ(run(fits + "\n"), kScriptOk) << errors.str();
    EXPECT_EQ(out.str(), std::string(kMaxScriptLine - 7, 'y') + "\n");

    // One more character, and without any line break (as a device would give).
    EXPECT_EQ(run("echo \"first\"\n" + fits + "z"), kScriptError);
    EXPECT_EQ(out.str(), "first\n");
    EXPECT_EQ(errors.str(), "session.txt:2: the line is longer than 65536 characters\n");
}

TEST_F(ScriptTest, AnAbortSwallowedByAnErrorTrapStillStopsTheScript) {
    Forms::get<FrmRegister>().cmdClose.Click = [] {
        try {
            MsgBox("Really close?", vbYesNo);
        } catch (...) {  // an over-wide trap in the program
        }
    };
    EXPECT_EQ(run("click FrmRegister.cmdClose\nprint FrmRegister.cmdClose\n"), kScriptError);
    EXPECT_EQ(errors.str(), "session.txt:1: message box \"Really close?\" asks Yes/No and no answer was given\n");
    EXPECT_EQ(out.str(), "");
}

// A plain exception out of the program ends with kScriptFailed and "error:" followed by its
// message, and every form is still unloaded.
TEST_F(ScriptTest, AnExceptionEscapingTheProgramIsStatusOne) {
    Forms::get<FrmRegister>().cmdNew.Click = [] { throw std::runtime_error("database gone"); };
    EXPECT_EQ(run("click FrmRegister.cmdNew\n"), kScriptFailed);
    EXPECT_EQ(errors.str(), "session.txt:1: error: database gone\n");
    EXPECT_TRUE(Forms::loaded().empty());
}

TEST_F(ScriptTest, CommandsAfterTheLastWindowClosedStillRun) {
    EXPECT_EQ(run("click FrmRegister.cmdClose\necho \"done\"\nmessages\nprint FrmRegister.cmdNew\n"), kScriptError);
    EXPECT_EQ(out.str(), "done\n");
    EXPECT_EQ(errors.str(), "session.txt:4: no open form named FrmRegister\n");
}

// Tab, line feed, carriage return and backslash are written as two-character escapes, so no field
// splits its line or column. tsvLine joins escaped fields with tabs, keeps an empty field as two
// adjacent tabs, and gives an empty string for no fields.
TEST(TsvWriter, WritesControlCharactersVisiblySoNoFieldSplitsItsLine) {
    EXPECT_EQ(tsvField("a\tb\nc\rd\\e"), "a\\tb\\nc\\rd\\\\e");
    EXPECT_EQ(tsvField("plain"), "plain");
    EXPECT_EQ(tsvLine({"one", "two\tthree", "", "four\nfive"}), "one\ttwo\\tthree\t\tfour\\nfive");
    EXPECT_EQ(tsvLine({}), "");
}

}  // namespace
}  // namespace forms
