// The legacy message box flags on QMessageBox, and the answers mapped back.

#include <QAbstractButton>
#include <QTimer>

#include "platform/qt/MessageBox.h"
#include "tests/qt/QtTestSupport.h"

namespace qtfront::test {
namespace {

using B = QMessageBox::StandardButton;

// One expected translation of a legacy flags value: the icon, the buttons in order, and the
// buttons that Enter and Escape choose. NoButton as the escape means Escape has no button to
// press.
struct LayoutCase {
    int flags;
    QMessageBox::Icon icon;
    std::vector<B> buttons;
    B defaultButton;
    B escapeButton;
};

// Flags add up. A button set, an icon and a default choice combine, e.g. vbYesNo + vbQuestion +
// vbDefaultButton2 gives the Question icon, Yes and No, and No as the default.
TEST(MessageBoxLayout, FollowsTheButtonsIconAndDefaultFlags) {
    const LayoutCase cases[] = {
        {forms::vbOKOnly, QMessageBox::NoIcon, {B::Ok}, B::Ok, B::Ok},
        {forms::vbInformation, QMessageBox::Information, {B::Ok}, B::Ok, B::Ok},
        {forms::vbExclamation, QMessageBox::Warning, {B::Ok}, B::Ok, B::Ok},
        {forms::vbCritical, QMessageBox::Critical, {B::Ok}, B::Ok, B::Ok},
        {forms::vbOKCancel, QMessageBox::NoIcon, {B::Ok, B::Cancel}, B::Ok, B::Cancel},
        {forms::vbAbortRetryIgnore, QMessageBox::NoIcon, {B::Abort, B::Retry, B::Ignore}, B::Abort, B::NoButton},
        {forms::vbYesNoCancel + forms::vbQuestion, QMessageBox::Question, {B::Yes, B::No, B::Cancel}, B::Yes, B::Cancel},
        {forms::vbYesNo + forms::vbQuestion, QMessageBox::Question, {B::Yes, B::No}, B::Yes, B::NoButton},
        {forms::vbYesNo + forms::vbQuestion + forms::vbDefaultButton2, QMessageBox::Question, {B::Yes, B::No}, B::No, B::NoButton},
        {forms::vbYesNoCancel + forms::vbDefaultButton3, QMessageBox::NoIcon, {B::Yes, B::No, B::Cancel}, B::Cancel, B::Cancel},
        {forms::vbRetryCancel + forms::vbCritical, QMessageBox::Critical, {B::Retry, B::Cancel}, B::Retry, B::Cancel},
        // A default past the last button falls back to the first.
        {forms::vbOKOnly + forms::vbDefaultButton2, QMessageBox::NoIcon, {B::Ok}, B::Ok, B::Ok},
        {forms::vbYesNo + forms::vbDefaultButton3, QMessageBox::NoIcon, {B::Yes, B::No}, B::Yes, B::NoButton},
    };
    // The flags value goes into each failure message, so a failing row can be told apart from the
    // rest.
    for (const LayoutCase& c : cases) {
        const MessageBoxLayout layout = messageBoxLayout(c.flags);
        EXPECT_EQ(layout.icon, c.icon) << "flags " << c.flags;
        EXPECT_EQ(layout.buttons, c.buttons) << "flags " << c.flags;
        EXPECT_EQ(layout.defaultButton, c.defaultButton) << "flags " << c.flags;
        EXPECT_EQ(layout.escapeButton, c.escapeButton) << "flags " << c.flags;
    }
}

TEST(MessageBoxAnswers, MapBackToTheLegacyValues) {
    const std::pair<B, int> cases[] = {
        {B::Ok, forms::vbOK},       {B::Cancel, forms::vbCancel}, {B::Abort, forms::vbAbort},
        {B::Retry, forms::vbRetry}, {B::Ignore, forms::vbIgnore}, {B::Yes, forms::vbYes},
        {B::No, forms::vbNo},       {B::Save, 0},
    };
    // Save has no legacy answer, so it maps to 0.
    for (const auto& [button, answer] : cases) EXPECT_EQ(legacyAnswer(button), answer) << button;
}

/// Shows a real box and presses one of its buttons (by its Qt role) once it is open.
int answerBox(int flags, B press, QString* text = nullptr, QString* title = nullptr, QMessageBox::Icon* icon = nullptr) {
    // showMessageBox blocks in the box's own event loop, so the answer has to come from a timer
    // that fires inside it. The lambda copies the out-pointers and writes through them once the
    // box is open.
    QTimer::singleShot(20, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (text) *text = box->text();
        if (title) *title = box->windowTitle();
        if (icon) *icon = box->icon();
        // NoButton stands for Return, which presses whichever button the layout made the default.
        if (press == B::NoButton) QTest::keyClick(box, Qt::Key_Return);  // the default button
        else box->button(press)->click();
    });
    // Every box shows the same text and title, which ReturnsTheAnswerOfTheButtonPressed checks.
    return showMessageBox("Despatch Number Exist", flags, "Qo-ra Velmoran 5.0");
}

TEST(MessageBoxShown, ReturnsTheAnswerOfTheButtonPressed) {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    EXPECT_EQ(answerBox(forms::vbYesNo + forms::vbQuestion, B::No, &text, &title, &icon), forms::vbNo);
    EXPECT_EQ(text, "Despatch Number Exist");
    EXPECT_EQ(title, "Qo-ra Velmoran 5.0");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(answerBox(forms::vbYesNoCancel, B::Cancel), forms::vbCancel);
    EXPECT_EQ(answerBox(forms::vbInformation, B::Ok), forms::vbOK);
}

TEST(MessageBoxShown, EnterPressesTheDefaultButton) {
    EXPECT_EQ(answerBox(forms::vbYesNo + forms::vbDefaultButton2, B::NoButton), forms::vbNo);
    EXPECT_EQ(answerBox(forms::vbYesNo, B::NoButton), forms::vbYes);
    // vbDefaultButton2 picks the second of Retry and Cancel, so Enter answers vbCancel.
    EXPECT_EQ(answerBox(forms::vbRetryCancel + forms::vbDefaultButton2, B::NoButton), forms::vbCancel);
}

// As a QtFixture test, forms::MsgBox is expected to open a real QMessageBox that the timer finds
// and answers with Yes.
TEST_F(QtFixture, MsgBoxGoesThroughThePlatform) {
    QTimer::singleShot(20, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->button(B::Yes)->click();
    });
    EXPECT_EQ(forms::MsgBox("Save the despatch?", forms::vbYesNo + forms::vbQuestion, "Qo-ra Velmoran 5.0"), forms::vbYes);
}

}  // namespace
}  // namespace qtfront::test
