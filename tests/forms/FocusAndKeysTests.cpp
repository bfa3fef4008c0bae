// Focus and keys: tab order, Enter acting as Tab through SendKeys, key preview,
// key filters, default and cancel buttons, access keys.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/headless/HeadlessPlatform.h"
#include "tests/forms/TestForms.h"

namespace forms {
namespace {

using test::EntryForm;
using ::testing::ElementsAre;

// errorNumber runs the callable and returns the number carried by the vb::RuntimeError it throws,
// or 0 when it returns normally. Any other exception type is not caught and reaches the test.
template <class F>
long errorNumber(F&& call) {
    try {
        call();
    } catch (const vb::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// Members are constructed in declaration order: platform_, then scope_ bound to it, then the form,
// so the form is built and unloaded while the headless platform is in place. The constructor shows
// the form and discards the Show events with take(), so every test starts with txtName focused and
// an empty log.
class FocusTest : public ::testing::Test {
protected:
    FocusTest() : scope_(platform_) {
        form.Show();
        form.take();
    }
    ~FocusTest() override { form.forceUnload(); }

    // press turns a key name such as "Shift+Tab" or "Ctrl+Enter" into a key with parseKeyName and
    // delivers it to the form as user input.
    void press(const char* key) { form.userKey(*parseKeyName(key)); }
    // Yields "(none)" when no control has the focus, so a comparison never has to read the name of
    // a missing control.
    std::string focused() const { return form.ActiveControl() ? form.ActiveControl()->Name() : "(none)"; }

    /// The names the focus visits, pressing key n times.
    std::vector<std::string> walk(const char* key, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            press(key);
            // Posted work runs before the focus is read, so a key that acts through the posted
            // queue, as Enter does through SendKeys, counts for this press and not the next one.
            platform_.runPosted();
            out.push_back(focused());
        }
        return out;
    }

    HeadlessPlatform platform_;
    PlatformScope scope_;
    EntryForm form;
};

// lblName comes before txtName but cannot take the focus, so Show lands on txtName.
TEST_F(FocusTest, TheFirstTabStopHasTheFocusAfterShow) { EXPECT_EQ(focused(), "txtName"); }

TEST_F(FocusTest, TabFollowsTabIndexAndWrapsSkippingWhatCannotTakeTheFocus) {
    // Nine presses starting from txtName visit the eight controls that can take the focus and then
    // wrap to txtName and txtQty again; lblName never appears.
    EXPECT_THAT(walk("Tab", 9), ElementsAre("txtQty", "cboShop", "optAscend", "optDescend", "chkPrint", "cmdOk",
                                            "cmdCancel", "txtName", "txtQty"));
    // Disabled, hidden and TabStop false each take one control out of the order; the focus is on
    // txtQty now, so the next Tab skips cboShop and goes to optAscend.
    form.cboShop.setEnabled(false);
    form.chkPrint.setVisible(false);
    form.cmdOk.setTabStop(false);
    EXPECT_THAT(walk("Tab", 5), ElementsAre("optAscend", "optDescend", "cmdCancel", "txtName", "txtQty"));
    // Shift+Tab walks the same order backwards from txtQty and skips the same three controls.
    EXPECT_THAT(walk("Shift+Tab", 3), ElementsAre("txtName", "cmdCancel", "optDescend"));
}

TEST_F(FocusTest, TabIndexReordersTheTabOrder) {
    form.cmdOk.setTabIndex(0);
    // Giving cmdOk index 0 moves the other indices up to make room, which leaves lblName at 1.
    EXPECT_EQ(form.cmdOk.TabIndex(), 0);
    EXPECT_EQ(form.lblName.TabIndex(), 1);
    form.txtName.SetFocus();
    // From txtName, Shift+Tab skips lblName, which cannot take the focus, and reaches cmdOk, now
    // first in the order.
    EXPECT_THAT(walk("Shift+Tab", 1), ElementsAre("cmdOk"));
}

TEST_F(FocusTest, InAnOptionGroupWithAChoiceOnlyTheChosenOptionIsATabStop) {
    form.optDescend.setValue(true);
    form.cboShop.SetFocus();
    // Tab from cboShop would otherwise reach optAscend first; with optDescend chosen it is the
    // only stop of the group.
    EXPECT_THAT(walk("Tab", 2), ElementsAre("optDescend", "chkPrint"));
}

TEST_F(FocusTest, EnterSendingTabMovesTheFocusExactlyAsTabDoes) {
    press("Tab");
    platform_.runPosted();
    // byTab keeps what one plain Tab logs; the focus is then put back on txtName and the log
    // cleared, so Enter starts from the same state.
    const auto byTab = form.take();
    form.txtName.SetFocus();
    form.take();

    press("Enter");
    // SendKeys delivers the Tab after the Enter key has been handled.
    EXPECT_THAT(form.take(), ElementsAre("txtName.KeyDown(13,0)", "txtName.KeyPress(13)", "txtName.KeyUp(13,0)"));
    EXPECT_EQ(focused(), "txtName");
    // Running the posted Tab must produce exactly the events the plain Tab produced.
    platform_.runPosted();
    EXPECT_EQ(form.take(), byTab);
    EXPECT_THAT(byTab, ElementsAre("txtName.LostFocus", "txtQty.GotFocus"));
    EXPECT_EQ(focused(), "txtQty");
}

TEST_F(FocusTest, KeyPreviewRunsTheFormsHandlersFirst) {
    form.setKeyPreview(true);
    press("a");
    // Each of the three events reaches the form before the text box, event by event. 65 is the key
    // code of A and 97 the character 'a'.
    EXPECT_THAT(form.take(), ElementsAre("frmEntry.KeyDown(65,0)", "txtName.KeyDown(65,0)", "frmEntry.KeyPress(97)",
                                         "txtName.KeyPress(97)", "frmEntry.KeyUp(65,0)", "txtName.KeyUp(65,0)"));
    EXPECT_EQ(form.txtName.Text(), "a");
}

TEST_F(FocusTest, WithoutKeyPreviewTheFormSeesNoKeys) {
    press("b");
    EXPECT_THAT(form.take(), ElementsAre("txtName.KeyDown(66,0)", "txtName.KeyPress(98)", "txtName.KeyUp(66,0)"));
}

TEST_F(FocusTest, AFormThatZeroesAKeyStopsItBeforeTheControl) {
    form.setKeyPreview(true);
    // The form zeroes KeyAscii for 'x' in its KeyPress and KeyCode for F3 in its KeyDown. The text
    // box then gets no KeyPress for 'x' and no KeyDown for F3, yet both KeyUp events still reach
    // it, and nothing is typed.
    form.swallowAsciiInForm = 'x';
    form.swallowKeyCodeInForm = vbKeyF3;
    press("x");
    press("F3");
    EXPECT_THAT(form.take(), ElementsAre("frmEntry.KeyDown(88,0)", "txtName.KeyDown(88,0)", "frmEntry.KeyPress(120)",
                                         "frmEntry.KeyUp(88,0)", "txtName.KeyUp(88,0)", "frmEntry.KeyDown(114,0)",
                                         "frmEntry.KeyUp(114,0)", "txtName.KeyUp(114,0)"));
    EXPECT_EQ(form.txtName.Text(), "");
}

TEST_F(FocusTest, CtrlKeysReachThePreviewWithTheirControlCharacter) {
    form.setKeyPreview(true);
    form.txtQty.SetFocus();
    form.take();
    // Ctrl+D gives character 4 and Ctrl+Enter character 10; the shift argument 2 in KeyDown marks
    // Ctrl.
    press("Ctrl+D");
    press("Ctrl+Enter");
    const auto log = form.take();
    EXPECT_THAT(log, ::testing::Contains("frmEntry.KeyPress(4)"));
    EXPECT_THAT(log, ::testing::Contains("frmEntry.KeyPress(10)"));
    EXPECT_THAT(log, ::testing::Contains("frmEntry.KeyDown(68,2)"));
    EXPECT_EQ(form.txtQty.Text(), "");  // control characters are not typed
}

TEST_F(FocusTest, AKeyFilterThatZeroesKeyAsciiDropsTheCharacter) {
    form.txtQty.userType("1a2.5.x");
    // The filter keeps digits and only the first decimal point: of "1a2.5.x" it drops 'a', the
    // second '.' and 'x'.
    EXPECT_EQ(form.txtQty.Text(), "12.5");
}

TEST_F(FocusTest, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    form.cmdOk.setDefault(true);
    press("Enter");
    EXPECT_THAT(form.take(), ElementsAre("cmdOk.Click"));  // the text box sees nothing of it
    // The default button is clicked without taking the focus.
    EXPECT_EQ(focused(), "txtName");
    form.cmdCancel.setCancel(true);
    press("Escape");
    EXPECT_FALSE(form.isLoaded());  // cmdCancel unloads the form
}

TEST_F(FocusTest, EscapeClicksTheCancelButtonWhereverTheFocusIs) {
    const char* from[] = {"txtName", "cboShop", "optAscend", "chkPrint", "cmdOk"};
    for (const char* name : from) {
        SCOPED_TRACE(name);
        // Each pass ends with the form unloaded, so it is shown again and Default and Cancel are
        // set afresh before the key.
        form.Show();
        form.cmdOk.setDefault(true);
        form.cmdCancel.setCancel(true);
        form.findControl(name)->SetFocus();
        form.take();
        press("Escape");
        EXPECT_FALSE(form.isLoaded()) << "cmdCancel was not clicked";
        EXPECT_THAT(form.take(), ::testing::Not(::testing::Contains("cmdOk.Click")));
    }
}

TEST_F(FocusTest, EnterClicksTheDefaultButtonOnlyWhenNoButtonHasTheFocus) {
    struct Case {
        const char* focus;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"txtQty", {"cmdOk.Click"}},
        {"chkPrint", {"cmdOk.Click"}},
        {"cmdOk", {"cmdOk.Click"}},  // once: by the focused button itself
        {"cmdCancel", {"cmdCancel.Click"}},
    };
    // This handler only logs, so Enter on cmdCancel does not unload the form and the remaining
    // cases run on the same loaded form.
    form.cmdCancel.Click = [this] { form.log.push_back("cmdCancel.Click"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        form.cmdOk.setDefault(true);
        form.findControl(c.focus)->SetFocus();
        form.take();
        press("Enter");
        std::vector<std::string> clicks;
        // Only Click entries are kept, so key and focus events do not affect the comparison.
        for (const std::string& entry : form.take())
            if (entry.ends_with(".Click")) clicks.push_back(entry);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(FocusTest, AFocusedButtonIsPressedByEnterAndBySpace) {
    form.cmdOk.SetFocus();
    form.take();
    press("Enter");
    EXPECT_THAT(form.take(), ElementsAre("cmdOk.KeyDown(13,0)", "cmdOk.KeyPress(13)", "cmdOk.Click", "cmdOk.KeyUp(13,0)"));
    press("Space");
    // Enter clicks during KeyPress, before KeyUp; Space clicks only after KeyUp.
    EXPECT_THAT(form.take(), ElementsAre("cmdOk.KeyDown(32,0)", "cmdOk.KeyPress(32)", "cmdOk.KeyUp(32,0)", "cmdOk.Click"));
}

TEST_F(FocusTest, AccessKeysClickButtonsChooseOptionsAndFollowLabels) {
    form.txtQty.SetFocus();
    form.take();
    press("Alt+O");
    // Shift value 4 marks Alt and 79 is O. The focus moves to cmdOk before its Click, and no
    // KeyPress is logged for an access key.
    EXPECT_THAT(form.take(), ElementsAre("txtQty.KeyDown(79,4)", "txtQty.LostFocus", "cmdOk.GotFocus", "cmdOk.Click",
                                         "cmdOk.KeyUp(79,4)"));
    press("Alt+S");
    EXPECT_TRUE(form.optDescend.Value());
    EXPECT_EQ(focused(), "optDescend");
    press("Alt+N");  // the label "&Name:" hands the focus to the next control
    EXPECT_EQ(focused(), "txtName");
}

/// The register's case: "De&scending", "&Search On:" and "&Show" share S.
class SearchForm : public test::LoggingForm {
public:
    Frame fraBrowse{*this, "fraBrowse"};
    OptionButton optAscend{*this, "optAscend"};
    OptionButton optDescend{*this, "optDescend"};
    Label lblsearch{*this, "lblsearch"};
    ComboBox cboSearch{*this, "cboSearch"};
    TextBox txtsearch{*this, "txtsearch"};
    CommandButton cmdShow{*this, "cmdShow"};
    CommandButton cmdOk{*this, "cmdOk"};

    // Every control is hooked, so each of their events is logged.
    SearchForm() : LoggingForm("frmSearch") {
        for (Control* c : Controls()) hook(*c);
    }

protected:
    void initializeComponent() override {
        fraBrowse.setCaption("Browse");
        optAscend.setContainer(&fraBrowse);
        optAscend.setCaption("&Ascending");
        optDescend.setContainer(&fraBrowse);
        optDescend.setCaption("De&scending");
        // optAscend starts chosen, so the test can tell that cycling with Alt+S never chooses
        // optDescend.
        optAscend.setValue(true);
        lblsearch.setCaption("&Search On:");
        cmdShow.setCaption("&Show");
        cmdOk.setCaption("&Ok");
    }
};

TEST(AccessKeys, RepeatedPressesCycleThroughTheControlsSharingTheKey) {
    HeadlessPlatform platform;
    PlatformScope scope(platform);
    SearchForm form;
    form.Show();
    form.txtsearch.SetFocus();
    // Each call sends Alt+S once and reports where the focus ended up.
    const auto altS = [&form] {
        form.userKey(*parseKeyName("Alt+S"));
        return form.ActiveControl()->Name();
    };
    EXPECT_EQ(altS(), "optDescend");
    EXPECT_EQ(altS(), "cboSearch");  // the label's control
    EXPECT_EQ(altS(), "cmdShow");
    EXPECT_EQ(altS(), "optDescend");  // round again
    // Cycling only moves the focus: nothing was chosen or clicked.
    EXPECT_TRUE(form.optAscend.Value());
    EXPECT_THAT(form.take(), ::testing::Not(::testing::Contains("cmdShow.Click")));

    // A control that cannot take the key is left out of the round.
    form.cmdShow.setEnabled(false);
    EXPECT_EQ(altS(), "cboSearch");
    EXPECT_EQ(altS(), "optDescend");
    // The one control left with the key acts as an access key does.
    form.lblsearch.setVisible(false);
    // Hiding the label takes cboSearch out of the round and leaves optDescend as the only holder
    // of S; the focus starts on cboSearch so the move can be seen.
    form.cboSearch.SetFocus();
    EXPECT_EQ(altS(), "optDescend");
    EXPECT_TRUE(form.optDescend.Value());
    // No fixture unloads this form, so it is unloaded while the platform scope is still active.
    form.forceUnload();
}

TEST_F(FocusTest, SetFocusRefusesWhatCannotTakeTheFocus) {
    form.txtQty.setVisible(false);
    // Error 5 is raised for a hidden control, for a label, and for a control on a hidden form.
    EXPECT_EQ(errorNumber([&] { form.txtQty.SetFocus(); }), 5);
    EXPECT_EQ(errorNumber([&] { form.lblName.SetFocus(); }), 5);
    form.Hide();
    EXPECT_EQ(errorNumber([&] { form.txtName.SetFocus(); }), 5);
}

TEST_F(FocusTest, ALostFocusHandlerCanKeepTheFocus) {
    form.txtName.LostFocus = [this] {
        form.log.push_back("txtName.LostFocus");
        form.txtName.SetFocus();  // validation that refuses to let go
    };
    press("Tab");
    platform_.runPosted();
    EXPECT_EQ(focused(), "txtName");
    // txtQty never logs GotFocus: the handler's SetFocus overrides the move that Tab started.
    EXPECT_THAT(form.take(), ElementsAre("txtName.LostFocus", "txtName.GotFocus"));
}

TEST_F(FocusTest, DisablingTheFocusedControlPassesTheFocusOn) {
    form.txtName.setEnabled(false);
    // The focus passes to the next tab stop after the disabled control.
    EXPECT_EQ(focused(), "txtQty");
}

TEST_F(FocusTest, ClickingAControlFocusesItFirst) {
    form.txtQty.userClick();
    // The focus moves before the mouse events, and Click comes last; 1 is the button argument.
    EXPECT_THAT(form.take(), ElementsAre("txtName.LostFocus", "txtQty.GotFocus", "txtQty.MouseDown(1)",
                                         "txtQty.MouseUp(1)", "txtQty.Click"));
}

TEST_F(FocusTest, SendKeysGoToTheFormActiveWhenTheyArrive) {
    EntryForm other;
    SendKeys("{TAB}");
    // SendKeys only posts the Tab. The key goes to the form that is active when the posted work
    // runs, here other, whose focus moves from txtName to txtQty while the fixture form keeps its
    // focus.
    other.Show();  // becomes active before the event loop runs
    platform_.runPosted();
    EXPECT_EQ(other.ActiveControl(), &other.txtQty);
    EXPECT_EQ(focused(), "txtName");
    other.forceUnload();
}

}  // namespace
}  // namespace forms
