/*
 * Translates Qt mouse buttons, modifiers and key events into the forms layer's codes. keyStrokeFor
 * tries, in turn, the modifier keys themselves, function keys, named keys, the numeric keypad,
 * printable keys by their unshifted US key, and last the character the layout produced; the first
 * that applies wins. Function, named and printable keys go to parseKeyName with a Shift+, Ctrl+
 * and Alt+ prefix.
 */
#include "platform/qt/KeyMapping.h"

#include <array>
#include <string>

#include <QList>

#include "platform/forms/Constants.h"

namespace qtfront {

namespace {

/// The script name of a Qt key that has no character of its own, or nullptr.
const char* namedKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return "Enter";
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return "Tab";
        case Qt::Key_Escape: return "Escape";
        case Qt::Key_Delete: return "Delete";
        case Qt::Key_Backspace: return "Backspace";
        case Qt::Key_Up: return "Up";
        case Qt::Key_Down: return "Down";
        case Qt::Key_Left: return "Left";
        case Qt::Key_Right: return "Right";
        case Qt::Key_Home: return "Home";
        case Qt::Key_End: return "End";
        case Qt::Key_PageUp: return "PageUp";
        case Qt::Key_PageDown: return "PageDown";
        case Qt::Key_Space: return "Space";
        case Qt::Key_Insert: return "Insert";
        default: return nullptr;
    }
}

/// The unshifted character of each legacy key code of the US keyboard
/// ('1' for the key that gives '!'), 0 when none.
const std::array<char, 256>& unshiftedCharacters() {
    // Built once by inverting keyForCharacter over printable ASCII; a key code keeps only a
    // character reached without Shift.
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (char c = ' '; c < 0x7F; ++c) {
            const forms::KeyStroke k = forms::keyForCharacter(static_cast<char32_t>(c));
            if (k.keyCode > 0 && k.keyCode < 256 && k.shift == 0) t[k.keyCode] = c;
        }
        return t;
    }();
    return table;
}

std::string modifierPrefix(Qt::KeyboardModifiers modifiers) {
    std::string prefix;
    if (modifiers & Qt::ShiftModifier) prefix += "Shift+";
    if (modifiers & Qt::ControlModifier) prefix += "Ctrl+";
    if (modifiers & Qt::AltModifier) prefix += "Alt+";
    return prefix;
}

/// The legacy code of a numeric-keypad key, 0 when the key is not on the keypad.
int keypadCode(int qtKey) {
    // Keypad digits give 96 to 105, so keypad 7 gives 103; both the period and the comma give 110.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period:
        case Qt::Key_Comma: return 110;
        case Qt::Key_Slash: return 111;
        default: return 0;
    }
}

}  // namespace

int shiftMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= forms::vbShiftMask;
    if (modifiers & Qt::ControlModifier) mask |= forms::vbCtrlMask;
    if (modifiers & Qt::AltModifier) mask |= forms::vbAltMask;
    return mask;
}

int mouseButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return forms::vbLeftButton;
        case Qt::RightButton: return forms::vbRightButton;
        case Qt::MiddleButton: return forms::vbMiddleButton;
        default: return 0;
    }
}

int mouseButtons(Qt::MouseButtons buttons) {
    int mask = 0;
    if (buttons & Qt::LeftButton) mask |= forms::vbLeftButton;
    if (buttons & Qt::RightButton) mask |= forms::vbRightButton;
    if (buttons & Qt::MiddleButton) mask |= forms::vbMiddleButton;
    return mask;
}

std::optional<forms::KeyStroke> keyStrokeFor(int qtKey, Qt::KeyboardModifiers modifiers,
                                             const QString& text) {
    // Taken before Backtab adds Shift; with Ctrl or Alt held no typed character is put into the
    // stroke.
    const bool controlOrAlt = modifiers & (Qt::ControlModifier | Qt::AltModifier);
    // Qt reports Shift+Tab as Backtab; adding Shift makes the parser see Shift+Tab.
    if (qtKey == Qt::Key_Backtab) modifiers |= Qt::ShiftModifier;

    switch (qtKey) {
        case Qt::Key_Shift: return forms::KeyStroke{forms::vbKeyShift, shiftMask(modifiers), 0};
        case Qt::Key_Control: return forms::KeyStroke{forms::vbKeyControl, shiftMask(modifiers), 0};
        case Qt::Key_Alt: return forms::KeyStroke{forms::vbKeyMenu, shiftMask(modifiers), 0};
        default: break;
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F16)
        return forms::parseKeyName(modifierPrefix(modifiers) + "F" + std::to_string(qtKey - Qt::Key_F1 + 1));
    if (const char* name = namedKey(qtKey)) return forms::parseKeyName(modifierPrefix(modifiers) + name);

    // The character the user typed, as the keyboard layout produced it.
    char32_t typed = 0;
    if (!text.isEmpty()) {
        // Only the first code point counts; control characters and DEL leave typed at 0.
        const uint first = text.toUcs4().value(0);
        if (first >= 0x20 && first != 0x7F) typed = first;
    }

    if ((modifiers & Qt::KeypadModifier) && !controlOrAlt) {
        if (const int code = keypadCode(qtKey))
            return forms::KeyStroke{code, shiftMask(modifiers), static_cast<int>(typed)};
    }

    // Example: Shift+1 arrives as Key_Exclam; keyForCharacter gives the code of the 1 key, the
    // table gives '1', and the parser sees "Shift+1" while ascii becomes the typed '!'.
    if (qtKey >= 0x20 && qtKey < 0x7F) {
        // Qt names a printable key by the character it gives (Key_Exclam for
        // Shift+1); the model names it by the unshifted key.
        const int code = forms::keyForCharacter(static_cast<char32_t>(qtKey)).keyCode;
        const char base = code > 0 && code < 256 ? unshiftedCharacters()[code] : 0;
        if (base) {
            std::optional<forms::KeyStroke> k =
                forms::parseKeyName(modifierPrefix(modifiers) + std::string(1, base));
            if (k && !controlOrAlt && typed) k->ascii = static_cast<int>(typed);
            return k;
        }
    }
    // A character with no key in the US table falls back to keyForCharacter with the held
    // modifiers; with Ctrl or Alt held it gives no stroke.
    if (typed && !controlOrAlt) {
        forms::KeyStroke k = forms::keyForCharacter(typed);
        k.shift = shiftMask(modifiers);
        return k;
    }
    return std::nullopt;
}

}  // namespace qtfront
