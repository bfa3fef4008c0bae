// Qt key events as the forms model's keystrokes: a key typed in a window and
// the same key named in a script must reach the model alike.

#include <gtest/gtest.h>

#include "platform/forms/Constants.h"
#include "platform/qt/KeyMapping.h"

namespace qtfront {
namespace {

// One key as Qt reports it (key, modifiers, typed text) and as the script names it; both must map
// to the same keystroke.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    const char* scriptName;  // the same key in the script language
};

// Each case is mapped twice, from the Qt event and from the script name, and key code, shift state
// and ASCII value must agree; Qt reports Shift+Tab as Key_Backtab with no text, which must still
// match "Shift+Tab".
TEST(KeyMapping, AgreesWithTheScriptKeyNames) {
    const KeyCase cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", "a"},
        {Qt::Key_A, Qt::ShiftModifier, "A", "Shift+a"},
        {Qt::Key_D, Qt::ControlModifier, "\x04", "Ctrl+D"},
        {Qt::Key_D, Qt::AltModifier, "d", "Alt+D"},
        {Qt::Key_Return, Qt::NoModifier, "\r", "Enter"},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", "Enter"},
        {Qt::Key_Return, Qt::ControlModifier, "\r", "Ctrl+Enter"},
        {Qt::Key_Tab, Qt::NoModifier, "\t", "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", "Shift+Tab"},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", "Escape"},
        {Qt::Key_Delete, Qt::NoModifier, "", "Delete"},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", "Backspace"},
        {Qt::Key_F3, Qt::NoModifier, "", "F3"},
        {Qt::Key_F3, Qt::ShiftModifier, "", "Shift+F3"},
        {Qt::Key_Up, Qt::NoModifier, "", "Up"},
        {Qt::Key_End, Qt::ShiftModifier, "", "Shift+End"},
        {Qt::Key_PageDown, Qt::NoModifier, "", "PageDown"},
        {Qt::Key_Space, Qt::NoModifier, " ", "Space"},
        {Qt::Key_Apostrophe, Qt::NoModifier, "'", "'"},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier, "\"", "\""},
        {Qt::Key_Exclam, Qt::ShiftModifier, "!", "!"},
        {Qt::Key_Period, Qt::NoModifier, ".", "."},
        {Qt::Key_1, Qt::NoModifier, "1", "1"},
        {Qt::Key_Minus, Qt::NoModifier, "-", "-"},
    };
    for (const KeyCase& c : cases) {
        // fromLatin1 turns each byte into one character, so "\x04" for Ctrl+D and "\x1b" for
        // Escape reach keyStrokeFor as single control characters.
        const std::optional<forms::KeyStroke> fromQt = keyStrokeFor(c.qtKey, c.modifiers, QString::fromLatin1(c.text));
        const std::optional<forms::KeyStroke> fromScript = forms::parseKeyName(c.scriptName);
        // An ASSERT inside the loop ends the whole test at the first key that either side cannot
        // map, because the fields below are read through the optionals.
        ASSERT_TRUE(fromScript.has_value()) << c.scriptName;
        ASSERT_TRUE(fromQt.has_value()) << c.scriptName;
        EXPECT_EQ(fromQt->keyCode, fromScript->keyCode) << c.scriptName;
        EXPECT_EQ(fromQt->shift, fromScript->shift) << c.scriptName;
        EXPECT_EQ(fromQt->ascii, fromScript->ascii) << c.scriptName;
    }
}

TEST(KeyMapping, TheTypedCharacterWinsForTheKeyboardLayout) {
    // Caps Lock: key A without Shift types 'A'.
    const auto caps = keyStrokeFor(Qt::Key_A, Qt::NoModifier, "A");
    ASSERT_TRUE(caps);
    // With Caps Lock the key code stays 65 and shift stays 0 because no modifier is held, yet
    // ascii follows the typed 'A'.
    EXPECT_EQ(caps->keyCode, 65);
    EXPECT_EQ(caps->shift, 0);
    EXPECT_EQ(caps->ascii, 'A');
    // A letter outside the US keyboard keeps its character and has no key code.
    const auto accented = keyStrokeFor(Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
    ASSERT_TRUE(accented);
    EXPECT_EQ(accented->keyCode, 0);
    // 0xE9 is the Unicode and Latin-1 value of é, kept as ascii while the key code is 0.
    EXPECT_EQ(accented->ascii, 0xE9);
}

TEST(KeyMapping, KeypadDigitsHaveTheirOwnCodes) {
    const auto seven = keyStrokeFor(Qt::Key_7, Qt::KeypadModifier, "7");
    ASSERT_TRUE(seven);
    // With the keypad modifier the key code is 103 for 7 and 110 for the point, while ascii still
    // holds the typed character.
    EXPECT_EQ(seven->keyCode, 103);
    EXPECT_EQ(seven->ascii, '7');
    const auto point = keyStrokeFor(Qt::Key_Period, Qt::KeypadModifier, ".");
    ASSERT_TRUE(point);
    EXPECT_EQ(point->keyCode, 110);
}

TEST(KeyMapping, ModifierKeysAloneReachKeyDown) {
    // Pressed alone with empty text, Shift, Ctrl and Alt still map to a keystroke with the model's
    // own key codes.
    EXPECT_EQ(keyStrokeFor(Qt::Key_Shift, Qt::ShiftModifier, "")->keyCode, forms::vbKeyShift);
    EXPECT_EQ(keyStrokeFor(Qt::Key_Control, Qt::ControlModifier, "")->keyCode, forms::vbKeyControl);
    EXPECT_EQ(keyStrokeFor(Qt::Key_Alt, Qt::AltModifier, "")->keyCode, forms::vbKeyMenu);
    // Meta, and keys such as VolumeUp, map to no keystroke at all, so the model is given nothing
    // for them.
    EXPECT_FALSE(keyStrokeFor(Qt::Key_Meta, Qt::MetaModifier, "").has_value());
    EXPECT_FALSE(keyStrokeFor(Qt::Key_VolumeUp, Qt::NoModifier, "").has_value());
}

TEST(MouseMapping, ButtonsAndShiftState) {
    EXPECT_EQ(mouseButton(Qt::LeftButton), forms::vbLeftButton);
    EXPECT_EQ(mouseButton(Qt::RightButton), forms::vbRightButton);
    EXPECT_EQ(mouseButton(Qt::MiddleButton), forms::vbMiddleButton);
    // A button that has no model constant maps to 0.
    EXPECT_EQ(mouseButton(Qt::BackButton), 0);
    // mouseButtons combines several pressed buttons into one bit mask, where mouseButton maps a
    // single button.
    EXPECT_EQ(mouseButtons(Qt::LeftButton | Qt::RightButton), forms::vbLeftButton | forms::vbRightButton);
    EXPECT_EQ(shiftMask(Qt::ShiftModifier | Qt::AltModifier), forms::vbShiftMask | forms::vbAltMask);
    // The keypad flag adds no bit to the shift mask, so only Ctrl is left.
    EXPECT_EQ(shiftMask(Qt::ControlModifier | Qt::KeypadModifier), forms::vbCtrlMask);
}

}  // namespace
}  // namespace qtfront
