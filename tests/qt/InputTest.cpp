// User input in a rendered window reaches the form model as the keyboard and
// mouse would deliver it: keys with key preview and the Shift/Ctrl/Alt state,
// KeyAscii filters, Tab and Enter, clicks, focus, and the model's changes
// coming back into the widgets.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

#include "tests/qt/QtTestSupport.h"

namespace qtfront::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

// Fixture holding one EntryForm; each test shows it through QtFixture and reaches its widgets by
// control name.
class RenderedEntry : public QtFixture {
protected:
    EntryForm form;
};

TEST_F(RenderedEntry, EveryControlHasAWidgetAtItsTwipsGeometry) {
    FormWindow& window = show(form);
    QLineEdit* name = widget<QLineEdit>(window, "txtName");
    ASSERT_NE(name, nullptr);
    // Twips divide by 15 and round to the nearest pixel: 1400/15 ≈ 93.3 gives 93, 2400/15 gives
    // 160, and for the option below 250/15 ≈ 16.7 gives 17.
    EXPECT_EQ(name->geometry(), QRect(93, 8, 160, 21));  // 1400,120,2400,315 twips
    EXPECT_NE(widget<QComboBox>(window, "cboShop"), nullptr);
    EXPECT_NE(widget<QCheckBox>(window, "chkPosted"), nullptr);
    EXPECT_NE(widget<QPushButton>(window, "cmdOk"), nullptr);
    EXPECT_NE(widget<QLabel>(window, "lblName"), nullptr);
    // Options sit inside their frame's widget, placed relative to the frame.
    QRadioButton* ascend = widget<QRadioButton>(window, "optAscend");
    // Option buttons are children of their frame's group box, so their positions are measured from
    // the frame.
    QGroupBox* frame = widget<QGroupBox>(window, "fraSort");
    ASSERT_NE(ascend, nullptr);
    EXPECT_EQ(ascend->parentWidget(), frame);
    EXPECT_EQ(ascend->pos(), QPoint(8, 17));  // 120, 250 twips from the frame's corner
    EXPECT_EQ(window.windowTitle(), "Entry");
    EXPECT_EQ(window.clientArea()->size(), QSize(392, 249));  // ScaleWidth/ScaleHeight of 6000x4200
}

TEST_F(RenderedEntry, TypedKeysReachKeyPressWithKeyPreviewFirst) {
    FormWindow& window = show(form);
    QLineEdit* name = widget<QLineEdit>(window, "txtName");
    form.txtName.SetFocus();
    settle();
    form.take();
    QTest::keyClicks(name, "ab");
    settle();
    // Each key gives, in this order: KeyDown to the form and then to the text box (key preview
    // first), KeyPress to both, Change with the new text, then KeyUp to the text box only; KeyDown
    // carries the key code 65 while KeyPress carries the typed character 97.
    EXPECT_THAT(form.take(), ElementsAre("Form.KeyDown(65,0)", "txtName.KeyDown(65,0)", "Form.KeyPress(97)",
                                         "txtName.KeyPress(97)", "txtName.Change(a)", "txtName.KeyUp(65,0)",
                                         "Form.KeyDown(66,0)", "txtName.KeyDown(66,0)", "Form.KeyPress(98)",
                                         "txtName.KeyPress(98)", "txtName.Change(ab)", "txtName.KeyUp(66,0)"));
    EXPECT_EQ(form.txtName.Text(), "ab");
    EXPECT_EQ(name->text(), "ab");
    // The widget's caret follows the model's text to position 2, after the last character.
    EXPECT_EQ(name->cursorPosition(), 2);
}

TEST_F(RenderedEntry, AKeyAsciiSetToZeroDropsTheCharacter) {
    FormWindow& window = show(form);
    QLineEdit* code = widget<QLineEdit>(window, "txtCode");
    form.txtCode.SetFocus();
    settle();
    // The text box's KeyPress refuses the apostrophe by setting KeyAscii to zero, so "O'Hara"
    // becomes "OHara" in both the model and the widget.
    QTest::keyClicks(code, "O'Hara");
    settle();
    EXPECT_EQ(form.txtCode.Text(), "OHara");
    EXPECT_EQ(code->text(), "OHara");
    const std::vector<std::string> log = form.take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "txtCode.KeyPress(39)"), 1);  // it was offered, then refused
}

TEST_F(RenderedEntry, ShiftCtrlAndAltReachKeyDownAsTheShiftMask) {
    FormWindow& window = show(form);
    QLineEdit* name = widget<QLineEdit>(window, "txtName");
    form.txtName.SetFocus();
    settle();
    form.take();
    QTest::keyClick(name, Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(name, Qt::Key_F3, Qt::ShiftModifier);
    QTest::keyClick(name, Qt::Key_Return, Qt::ControlModifier);
    settle();
    // Ctrl+D arrives as KeyDown(68,2) and KeyPress(4), Shift+F3 as key code 114 with mask 1, and
    // Ctrl+Enter as KeyPress(10); IsSupersetOf is used because the log also holds other entries.
    EXPECT_THAT(form.take(), IsSupersetOf({"txtName.KeyDown(68,2)", "Form.KeyPress(4)", "txtName.KeyDown(114,1)",
                                           "txtName.KeyUp(114,1)", "Form.KeyPress(10)"}));
    EXPECT_EQ(form.txtName.Text(), "");  // control characters type nothing
}

TEST_F(RenderedEntry, CaretKeysMoveTheModelsCaretAndTheWidgetFollows) {
    FormWindow& window = show(form);
    QLineEdit* name = widget<QLineEdit>(window, "txtName");
    form.txtName.SetFocus();
    form.txtName.setText("despatch");
    settle();
    QTest::keyClick(name, Qt::Key_End);
    // End puts the caret after the eighth character, and two Shift+Left presses select back to 6,
    // so SelStart 6 and SelLength 2 cover "ch"; Backspace then deletes the whole selection, not
    // one character.
    QTest::keyClick(name, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(name, Qt::Key_Left, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(form.txtName.SelStart(), 6);
    EXPECT_EQ(form.txtName.SelLength(), 2);
    EXPECT_EQ(name->selectedText(), "ch");
    QTest::keyClick(name, Qt::Key_Backspace);
    settle();
    EXPECT_EQ(form.txtName.Text(), "despat");
    EXPECT_EQ(name->text(), "despat");
}

TEST_F(RenderedEntry, TabMovesTheFocusInTabOrderInBothWorlds) {
    FormWindow& window = show(form);
    window.activateWindow();
    form.txtName.SetFocus();
    settle();
    form.take();
    QTest::keyClick(widget<QLineEdit>(window, "txtName"), Qt::Key_Tab);
    settle();
    EXPECT_EQ(form.ActiveControl(), &form.txtCode);
    // ElementsAre requires exactly these two entries in this order: the old control's LostFocus
    // before the new one's GotFocus.
    EXPECT_THAT(form.take(), ElementsAre("txtName.LostFocus", "txtCode.GotFocus"));
    EXPECT_EQ(window.focusWidget(), window.widgetOf("txtCode"));
}

TEST_F(RenderedEntry, SendKeysTabMovesTheFocusAsTabDoes) {
    FormWindow& window = show(form);
    form.txtName.SetFocus();
    settle();
    forms::SendKeys("{TAB}");
    EXPECT_EQ(form.ActiveControl(), &form.txtName);  // the keystroke waits for the event loop
    settle();
    // Once the event loop has run, the queued Tab has moved the focus in the model and in the
    // widgets, as a typed Tab does.
    EXPECT_EQ(form.ActiveControl(), &form.txtCode);
    EXPECT_EQ(window.focusWidget(), window.widgetOf("txtCode"));
}

TEST_F(RenderedEntry, EnterInATextBoxClicksTheDefaultButton) {
    FormWindow& window = show(form);
    form.txtName.SetFocus();
    settle();
    form.take();
    // The log holds nothing but the default button's Click; Enter in this text box adds no other
    // logged entry.
    QTest::keyClick(widget<QLineEdit>(window, "txtName"), Qt::Key_Return);
    settle();
    EXPECT_THAT(form.take(), ElementsAre("cmdOk.Click"));
}

TEST_F(RenderedEntry, AltAndTheAccessKeyClicksTheButton) {
    FormWindow& window = show(form);
    form.txtName.SetFocus();
    settle();
    form.take();
    // Alt+O both clicks the button and makes it the active control.
    QTest::keyClick(widget<QLineEdit>(window, "txtName"), Qt::Key_O, Qt::AltModifier);
    settle();
    EXPECT_THAT(form.take(), IsSupersetOf({"cmdOk.Click"}));
    EXPECT_EQ(form.ActiveControl(), &form.cmdOk);
}

TEST_F(RenderedEntry, ModelChangesUpdateTheWidgetsAtTheNextTurn) {
    FormWindow& window = show(form);
    form.txtName.setText("set by code");
    form.cmdOk.setEnabled(false);
    form.chkPosted.setVisible(false);
    form.cmdClose.setCaption("&Exit");
    form.txtCode.setToolTipText("Despatch code");
    form.txtCode.setBackColor(0x00FFFF);
    form.setCaption("Renamed");
    // Each setter above changes only the model; settle runs the pending turn, after which every
    // widget shows its control's new state, including the back colour 0x00FFFF read as QColor(255,
    // 255, 0) in the Base role.
    settle();
    EXPECT_EQ(widget<QLineEdit>(window, "txtName")->text(), "set by code");
    EXPECT_FALSE(window.widgetOf("cmdOk")->isEnabled());
    EXPECT_FALSE(window.widgetOf("chkPosted")->isVisible());
    EXPECT_EQ(widget<QPushButton>(window, "cmdClose")->text(), "&Exit");
    EXPECT_EQ(window.widgetOf("txtCode")->toolTip(), "Despatch code");
    EXPECT_EQ(window.widgetOf("txtCode")->palette().color(QPalette::Base), QColor(255, 255, 0));
    EXPECT_EQ(window.windowTitle(), "Renamed");
}

TEST_F(RenderedEntry, ClicksRunTheModelsClickEvents) {
    FormWindow& window = show(form);
    settle();
    form.take();
    QTest::mouseClick(window.widgetOf("chkPosted"), Qt::LeftButton);
    QTest::mouseClick(window.widgetOf("optDescend"), Qt::LeftButton);
    QTest::mouseClick(window.widgetOf("cmdOk"), Qt::LeftButton);
    settle();
    EXPECT_THAT(form.take(), IsSupersetOf({"chkPosted.Click(1)", "optDescend.Click", "cmdOk.Click"}));
    // The check box's Click carries its new value 1, and choosing optDescend clears optAscend in
    // both the model and the widgets.
    EXPECT_EQ(form.chkPosted.Value(), forms::vbChecked);
    EXPECT_TRUE(form.optDescend.Value());
    EXPECT_FALSE(form.optAscend.Value());
    EXPECT_TRUE(widget<QCheckBox>(window, "chkPosted")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(window, "optDescend")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(window, "optAscend")->isChecked());
    // A click on the option already chosen leaves it chosen (the model keeps the group).
    QTest::mouseClick(window.widgetOf("optDescend"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(widget<QRadioButton>(window, "optDescend")->isChecked());
}

TEST_F(RenderedEntry, ChoosingAComboEntryRunsClickWithTheEntry) {
    FormWindow& window = show(form);
    settle();
    form.take();
    auto* combo = widget<QComboBox>(window, "cboShop");
    ASSERT_EQ(combo->count(), 2);
    // activated is emitted directly, as a user's choice would emit it; the focus leaves txtName
    // first, then Click carries the chosen entry's text.
    emit combo->activated(1);
    settle();
    EXPECT_THAT(form.take(), ElementsAre("txtName.LostFocus", "cboShop.Click(South Shop)"));
    EXPECT_EQ(form.cboShop.ListIndex(), 1);
    EXPECT_EQ(combo->currentIndex(), 1);
    // Items added to the model afterwards reach the combo at the next turn.
    form.cboShop.AddItem("East Shop");
    settle();
    EXPECT_EQ(combo->count(), 3);
}

TEST_F(RenderedEntry, ClickingATextBoxGivesItTheFocus) {
    FormWindow& window = show(form);
    window.activateWindow();
    form.txtName.SetFocus();
    settle();
    form.take();
    QTest::mouseClick(window.widgetOf("txtCode"), Qt::LeftButton);
    settle();
    EXPECT_EQ(form.ActiveControl(), &form.txtCode);
    // IsSupersetOf allows other entries around the focus change, such as the click's own events.
    EXPECT_THAT(form.take(), IsSupersetOf({"txtName.LostFocus", "txtCode.GotFocus"}));
}

}  // namespace
}  // namespace qtfront::test
