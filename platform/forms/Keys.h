#pragma once
// Keystrokes as the keyboard produces them: the key code that KeyDown/KeyUp
// see, the shift state, and the character KeyPress sees (0 when the key
// produces none, as arrows, Delete and F-keys do).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

struct KeyStroke {
    int keyCode = 0;  ///< vbKey* code of the physical key
    int shift = 0;    ///< vbShiftMask | vbCtrlMask | vbAltMask
    int ascii = 0;    ///< KeyPress character, 0 for none
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

/// The keystroke that types one character (Unicode code point) on a US
/// keyboard: 'a' is key A, 'A' is Shift+A, '.' is key 190; characters
/// outside the keyboard give key code 0 with the character as KeyPress.
KeyStroke keyForCharacter(char32_t ch);

/// A key named as a script writes it: "Enter", "Tab", "Escape", "Delete",
/// "Backspace", "F1".."F12", "Up", "Down", "Left", "Right", "Home", "End",
/// "PageUp", "PageDown", "Space" or one character, optionally prefixed
/// "Shift+", "Ctrl+", "Alt+" (in any combination). Ctrl+Enter gives KeyPress 10,
/// Ctrl+letter gives the control character (Ctrl+D is 4); Alt+key gives no
/// KeyPress. Names compare without regard to letter case. nullopt when unknown.
std::optional<KeyStroke> parseKeyName(std::string_view name);

/// The keystrokes of a SendKeys text: plain characters, "{TAB}", "{ENTER}",
/// "~" (Enter), "{HOME}", "{END}", "{DOWN}", "{F3}", "{DEL}", "{BS}",
/// "{ESC}", "{{}" etc., with the prefixes "+" (Shift), "^" (Ctrl), "%" (Alt)
/// applying to the next key or to a parenthesised group "+(ab)".
/// Throws std::invalid_argument for an unknown {NAME}.
std::vector<KeyStroke> parseSendKeys(std::string_view keys);

/// Appends one Unicode code point to a UTF-8 string.
void appendUtf8(std::string& out, char32_t ch);
/// Splits UTF-8 text into code points (invalid bytes are taken one by one).
std::vector<char32_t> utf8CodePoints(std::string_view text);

}  // namespace forms
