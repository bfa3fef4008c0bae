// The simple controls: editing in text and combo boxes, list selection with
// its Click events, option groups, check boxes, containers and notifications.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/headless/HeadlessPlatform.h"
#include "platform/vb/Variant.h"
#include "tests/forms/TestForms.h"

namespace forms {
namespace {

using test::EntryForm;
using ::testing::ElementsAre;

// Runs call and returns the number of the vb::RuntimeError it throws, or 0 when it throws none;
// other exceptions pass through.
template <class F>
long errorNumber(F&& call) {
    try {
        call();
    } catch (const vb::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

// Counts how many times entry appears in an event log such as the one form.take() returns.
int countOf(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// Members are built in order: the headless platform first, then the PlatformScope built on it,
// then the form; they are destroyed in reverse.
class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() : scope_(platform_) {
        // take() after Show drains the events the form raised while showing, so each test's log
        // starts empty.
        form.Show();
        form.take();
    }
    ~ControlsTest() override { form.forceUnload(); }

    HeadlessPlatform platform_;
    PlatformScope scope_;
    EntryForm form;
};

// ---- text box ------------------------------------------------------------------------

TEST_F(ControlsTest, TypingInsertsAtTheCaretAndReplacesTheSelection) {
    TextBox& t = form.txtName;
    t.userType("abcd");
    EXPECT_EQ(t.Text(), "abcd");
    EXPECT_EQ(t.SelStart(), 4);
    // Selecting from 1 for 2 characters covers "bc"; typing then replaces the selection and leaves
    // the caret after the new text, at 2.
    t.setSelStart(1);
    t.setSelLength(2);
    EXPECT_EQ(t.SelText(), "bc");
    t.userType("X");
    EXPECT_EQ(t.Text(), "aXd");
    EXPECT_EQ(t.SelStart(), 2);
}

TEST_F(ControlsTest, EditingKeysOfATextBox) {
    TextBox& t = form.txtName;
    t.setText("hello");
    t.SetFocus();
    form.userKey(*parseKeyName("End"));
    // End puts the caret after "hello", so Backspace removes the "o"; Home then Delete removes the
    // "h".
    form.userKey(*parseKeyName("Backspace"));
    EXPECT_EQ(t.Text(), "hell");
    form.userKey(*parseKeyName("Home"));
    form.userKey(*parseKeyName("Delete"));
    EXPECT_EQ(t.Text(), "ell");
    // Home then Shift+End selects everything, as "{Home}+{End}" does.
    form.userKey(*parseKeyName("Home"));
    form.userKey(*parseKeyName("Shift+End"));
    EXPECT_EQ(t.SelText(), "ell");
    // Right collapses the selection to its end, leaving the caret at 3, after "ell".
    form.userKey(*parseKeyName("Right"));
    EXPECT_EQ(t.SelLength(), 0);
    EXPECT_EQ(t.SelStart(), 3);
}

TEST_F(ControlsTest, ChangeFiresOnEveryRealChangeOnly) {
    TextBox& t = form.txtQty;
    t.setText("1");
    t.setText("1");  // same text: no Change
    t.SetFocus();
    // Drains the Change raised by the first setText, so only keyboard edits are counted.
    form.take();
    t.userType("2");
    form.userKey(*parseKeyName("Backspace"));
    form.userKey(*parseKeyName("Home"));
    form.userKey(*parseKeyName("Backspace"));  // nothing before the caret: no change
    const auto log = form.take();
    // Two Changes: typing "2" makes "12" and Backspace makes "1" again; Home and the second
    // Backspace change nothing.
    EXPECT_EQ(countOf(log, "txtQty.Change"), 2);
    EXPECT_EQ(t.Text(), "1");
}

TEST_F(ControlsTest, MaxLengthLimitsTypingButNotCode) {
    TextBox& t = form.txtName;
    t.setMaxLength(3);
    t.userType("abcdef");
    EXPECT_EQ(t.Text(), "abc");
    t.setText("longer text");
    EXPECT_EQ(t.Text(), "longer text");
}

TEST_F(ControlsTest, ALockedBoxTakesTheFocusButIgnoresTyping) {
    TextBox& t = form.txtName;
    t.setText("fixed");
    t.setLocked(true);
    t.userType("zz");
    form.userKey(*parseKeyName("Delete"));
    EXPECT_TRUE(t.hasFocus());
    EXPECT_EQ(t.Text(), "fixed");
}

TEST_F(ControlsTest, AMultiLineBoxTakesEnterAsALineBreak) {
    TextBox& t = form.txtName;
    t.setMultiLine(true);
    t.userType("a");
    form.userKey(*parseKeyName("Enter"));
    t.userType("b");
    // Enter in a multi-line box inserts a CR LF pair.
    EXPECT_EQ(t.Text(), "a\r\nb");
}

// ---- combo and list boxes -------------------------------------------------------------------

TEST_F(ControlsTest, ListIndexSelectsAndRaisesClickOnChangeOnly) {
    ComboBox& c = form.cboShop;
    // cboShop starts with North at index 0 and South at index 1 (ItemData 22); setting the same
    // index twice raises Click only once.
    c.setListIndex(1);
    c.setListIndex(1);
    EXPECT_EQ(c.Text(), "South");
    EXPECT_EQ(c.ItemData(c.ListIndex()), 22);
    EXPECT_EQ(countOf(form.take(), "cboShop.Click"), 1);
    // An index past the last entry or below -1 is refused with error 380; -1 itself clears the
    // selection.
    EXPECT_EQ(errorNumber([&] { c.setListIndex(2); }), 380);
    EXPECT_EQ(errorNumber([&] { c.setListIndex(-2); }), 380);
    c.setListIndex(-1);
    EXPECT_EQ(c.Text(), "");
    EXPECT_TRUE(form.take().empty());  // clearing the selection raises nothing
}

TEST_F(ControlsTest, ADropDownListTakesOnlyTextsOfItsEntries) {
    ComboBox& c = form.cboShop;
    c.setText("north");  // letter case does not matter for the match
    EXPECT_EQ(c.ListIndex(), 0);
    EXPECT_EQ(c.Text(), "North");
    // Text that names no entry is refused with 383, and the selection stays on North.
    EXPECT_EQ(errorNumber([&] { c.setText("East"); }), 383);
    EXPECT_EQ(c.ListIndex(), 0);
}

TEST_F(ControlsTest, AnEditableComboKeepsItsTextAndFollowsExactEntries) {
    ComboBox& c = form.cboShop;
    c.setStyle(vbComboDropdown);
    int changes = 0;
    c.Change = [&] { ++changes; };
    c.userType("Sou");
    EXPECT_EQ(c.Text(), "Sou");
    EXPECT_EQ(c.ListIndex(), -1);
    c.userType("th");
    EXPECT_EQ(c.ListIndex(), 1);  // the text now names an entry exactly
    // One Change per typed character: three for "Sou" and two for "th".
    EXPECT_EQ(changes, 5);
    c.setListIndex(0);
    EXPECT_EQ(c.Text(), "North");
    EXPECT_EQ(changes, 5);  // choosing from the list is a Click, not a Change
    c.setListIndex(-1);
    EXPECT_EQ(c.Text(), "");
}

TEST_F(ControlsTest, EntriesWithItemDataAddRemoveAndClear) {
    ComboBox& c = form.cboShop;
    // AddItem with an index inserts at that index, so South moves to 2 and NewIndex reports 1 for
    // the new entry.
    c.AddItem("Centre", 1);
    EXPECT_EQ(c.NewIndex(), 1);
    c.setItemData(c.NewIndex(), 33);
    EXPECT_EQ(c.List(0), "North");
    EXPECT_EQ(c.List(1), "Centre");
    EXPECT_EQ(c.List(2), "South");
    EXPECT_EQ(c.List(3), "");  // past the end reads as empty
    // Reading List past the end gives "", but a negative index is error 381; ItemData gives no
    // such leeway past the end.
    EXPECT_EQ(errorNumber([&] { (void)c.List(-1); }), 381);
    EXPECT_EQ(errorNumber([&] { (void)c.ItemData(3); }), 381);
    c.setListIndex(2);
    c.RemoveItem(1);
    EXPECT_EQ(c.ListIndex(), 1);  // the selection follows its entry
    EXPECT_EQ(c.Text(), "South");
    // Removing the selected entry itself clears both the selection and the text.
    c.RemoveItem(1);
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_EQ(c.Text(), "");
    EXPECT_EQ(errorNumber([&] { c.RemoveItem(5); }), 5);
    c.Clear();
    EXPECT_EQ(c.ListCount(), 0);
    EXPECT_EQ(c.ListIndex(), -1);
}

TEST_F(ControlsTest, ASortedListInsertsInTextOrder) {
    ComboBox& c = form.cboShop;
    c.Clear();
    c.setSorted(true);
    // The items are added out of order; the sorted list places each one by its text as it arrives.
    for (const char* s : {"pear", "Apple", "fig", "banana"}) c.AddItem(s);
    EXPECT_THAT((std::vector<std::string>{c.List(0), c.List(1), c.List(2), c.List(3)}),
                ElementsAre("Apple", "banana", "fig", "pear"));
}

TEST_F(ControlsTest, KeysMoveTheListSelectionWithClick) {
    ComboBox& c = form.cboShop;
    c.SetFocus();
    form.take();
    // With no selection, the first Down selects entry 0.
    form.userKey(*parseKeyName("Down"));
    EXPECT_EQ(c.ListIndex(), 0);
    form.userKey(*parseKeyName("Down"));
    form.userKey(*parseKeyName("Down"));  // already at the end
    EXPECT_EQ(c.ListIndex(), 1);
    form.userKey(*parseKeyName("n"));  // a letter picks the next entry starting with it
    EXPECT_EQ(c.Text(), "North");
    // Three Clicks: Down to 0, Down to 1, and the letter back to North; the Down at the end raised
    // none.
    EXPECT_EQ(countOf(form.take(), "cboShop.Click"), 3);
}

TEST_F(ControlsTest, ChoosingAnEntryRaisesClickEvenWhenAlreadyChosen) {
    ComboBox& c = form.cboShop;
    // userChoose reports whether the entry exists; choosing an entry that is already chosen still
    // raises Click, and the combo takes the focus.
    EXPECT_TRUE(c.userChoose("South"));
    EXPECT_TRUE(c.userChoose("South"));
    EXPECT_FALSE(c.userChoose("Nowhere"));
    const auto log = form.take();
    EXPECT_EQ(countOf(log, "cboShop.Click"), 2);
    EXPECT_TRUE(c.hasFocus());
}

TEST(ListBoxTest, TextIsTheSelectedEntry) {
    Form f("frmList");
    ListBox l{f, "lstItems"};
    l.AddItem("one");
    l.AddItem("two");
    EXPECT_EQ(l.Text(), "");
    l.setListIndex(1);
    EXPECT_EQ(l.Text(), "two");
    // TopIndex is clamped to the last entry, 1, when it is set past the end.
    l.setTopIndex(9);
    EXPECT_EQ(l.TopIndex(), 1);
}

// ---- options, check boxes, buttons -------------------------------------------------------------

TEST_F(ControlsTest, OptionsInOneContainerExcludeEachOther) {
    form.optAscend.setValue(true);
    // Choosing Descend clears Ascend without a Click for Ascend; only each newly chosen option
    // raises Click.
    form.optDescend.setValue(true);
    EXPECT_FALSE(form.optAscend.Value());
    EXPECT_TRUE(form.optDescend.Value());
    form.optDescend.setValue(true);   // no change: no Click
    form.optDescend.setValue(false);  // clearing raises nothing
    EXPECT_THAT(form.take(), ElementsAre("optAscend.Click", "optDescend.Click"));
}

TEST_F(ControlsTest, ClickingAChosenOptionStillRaisesClick) {
    form.optAscend.setValue(true);
    form.take();
    // A user click differs from setValue: it raises Click even though the option is already
    // chosen.
    form.optAscend.userClick();
    const auto log = form.take();
    EXPECT_EQ(countOf(log, "optAscend.Click"), 1);
    EXPECT_TRUE(form.optAscend.Value());
}

TEST_F(ControlsTest, ArrowKeysMoveThroughAnOptionGroup) {
    form.optAscend.setValue(true);
    form.optAscend.SetFocus();
    // Down from a chosen option moves both the choice and the focus to the next option in its
    // group.
    form.userKey(*parseKeyName("Down"));
    EXPECT_TRUE(form.optDescend.Value());
    EXPECT_TRUE(form.optDescend.hasFocus());
}

TEST_F(ControlsTest, CheckBoxClickTogglesAndCodeRaisesClickOnChange) {
    CheckBox& c = form.chkPrint;
    c.userClick();
    EXPECT_EQ(c.Value(), vbChecked);
    c.userClick();
    EXPECT_EQ(c.Value(), vbUnchecked);
    form.take();
    // Setting the value the box already has raises nothing; vbGrayed is a change and raises one
    // Click.
    c.setValue(vbUnchecked);
    c.setValue(vbGrayed);
    EXPECT_THAT(form.take(), ElementsAre("chkPrint.Click"));
    // Values outside unchecked, checked and grayed are refused with 380.
    EXPECT_EQ(errorNumber([&] { c.setValue(3); }), 380);
}

TEST_F(ControlsTest, OnlyOneDefaultAndOneCancelButton) {
    form.cmdOk.setDefault(true);
    form.cmdCancel.setDefault(true);
    EXPECT_FALSE(form.cmdOk.Default());
    EXPECT_TRUE(form.cmdCancel.Default());
}

TEST_F(ControlsTest, AHiddenOrDisabledFrameHidesAndDisablesItsControls) {
    EXPECT_TRUE(form.optAscend.canTakeFocus());
    form.fraSort.setVisible(false);
    // isShown and canTakeFocus follow the container, while Visible keeps the control's own
    // setting.
    EXPECT_FALSE(form.optAscend.isShown());
    EXPECT_TRUE(form.optAscend.Visible());  // its own property is unchanged
    EXPECT_FALSE(form.optAscend.canTakeFocus());
    form.fraSort.setVisible(true);
    form.fraSort.setEnabled(false);
    EXPECT_FALSE(form.optDescend.isUsable());
    EXPECT_THAT(form.fraSort.children(), ElementsAre(&form.optAscend, &form.optDescend));
}

TEST(AccessKeys, TheLetterAfterTheAmpersand) {
    EXPECT_EQ(accessKeyOf("&New"), 'N');
    EXPECT_EQ(accessKeyOf("De&scending"), 'S');
    // "&&" is a literal ampersand and is skipped, so the key is the letter after the single "&"; a
    // lower-case letter comes back upper-case, as with "De&scending".
    EXPECT_EQ(accessKeyOf("Save && &Close"), 'C');
    EXPECT_EQ(accessKeyOf("Close"), 0);
    // An ampersand with nothing after it gives no key.
    EXPECT_EQ(accessKeyOf("Trailing&"), 0);
}

TEST(ControlDefaults, KindsAndColours) {
    Form f("frmKinds");
    CommandButton b{f, "cmdGo"};
    TextBox t{f, "txtIn"};
    Menu top{f, "mnuPopUp"};
    Menu entry{f, "mnuRefresh", &top};
    EXPECT_EQ(b.BackColor(), vbButtonFace);
    EXPECT_EQ(t.BackColor(), vbWindowBackground);
    EXPECT_STREQ(t.TypeName(), "TextBox");
    // A menu made with a parent is listed among that parent's entries and cannot take the focus.
    EXPECT_EQ(top.entries(), std::vector<Menu*>{&entry});
    EXPECT_EQ(entry.parentMenu(), &top);
    EXPECT_FALSE(entry.isFocusableKind());
}

// ---- notifications ------------------------------------------------------------------------------

class RecordingObserver : public FormObserver {
public:
    // A null control means a property of the form itself, recorded as "form.<property>".
    void propertyChanged(Form&, Control* c, std::string_view property) override {
        properties.push_back((c ? c->Name() : std::string("form")) + "." + std::string(property));
    }
    void contentChanged(Form&, Control& c) override { contents.push_back(c.Name()); }
    std::vector<std::string> properties;
    std::vector<std::string> contents;
};

TEST_F(ControlsTest, ObserversHearPropertiesAndOneContentChangeUntilSeen) {
    RecordingObserver observer;
    form.setObserver(&observer);
    form.txtName.setText("x");
    form.cmdOk.setEnabled(false);
    // Setting a property to the value it already has raises no notification.
    form.cmdOk.setEnabled(false);  // unchanged: silent
    form.setCaption("Other");
    EXPECT_THAT(observer.properties, ElementsAre("txtName.Text", "cmdOk.Enabled", "form.Caption"));
    form.cboShop.AddItem("East");
    form.cboShop.AddItem("West");
    // Two additions give one content notification; the control reports again only after
    // contentSeen.
    EXPECT_THAT(observer.contents, ElementsAre("cboShop"));
    form.cboShop.contentSeen();
    form.cboShop.RemoveItem(0);
    EXPECT_THAT(observer.contents, ElementsAre("cboShop", "cboShop"));
    // Detaches the observer before it goes out of scope, since the form outlives the test body.
    form.setObserver(nullptr);
}

}  // namespace
}  // namespace forms
