/*
 * Turns single characters, key names and SendKeys text into KeyStroke values as a US keyboard
 * would produce them, and converts between UTF-8 and code points. Each parser first collects
 * Shift, Ctrl and Alt prefixes, then resolves a base key through namedKey or keyForCharacter, and
 * passes the result through withModifiers. withModifiers sets the shift bits and changes the
 * KeyPress character the way the keyboard does. The UTF-8 helpers let a multi-byte character count
 * as one key.
 */
#include "platform/forms/Keys.h"

#include <cctype>
#include <stdexcept>
#include <string>

#include "platform/forms/Constants.h"

namespace forms {

namespace {

// US keyboard: the unshifted and shifted character of each symbol key.
struct SymbolKey {
    char plain;
    char shifted;
    int keyCode;
};
// Searched both ways: keyForCharacter matches either column to find the key, and withModifiers
// maps plain to shifted. The digit key codes 48–57 equal their ASCII characters.
constexpr SymbolKey kSymbolKeys[] = {
    {'0', ')', 48}, {'1', '!', 49}, {'2', '@', 50}, {'3', '#', 51}, {'4', '$', 52},
    {'5', '%', 53}, {'6', '^', 54}, {'7', '&', 55}, {'8', '*', 56}, {'9', '(', 57},
    {';', ':', 186}, {'=', '+', 187}, {',', '<', 188}, {'-', '_', 189}, {'.', '>', 190},
    {'/', '?', 191}, {'`', '~', 192}, {'[', '{', 219}, {'\\', '|', 220}, {']', '}', 221},
    {'\'', '"', 222},
};

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct NamedKey {
    const char* name;
    int keyCode;
    int ascii;
};
// Several names share one key. ascii 0 marks keys that give no KeyPress.
constexpr NamedKey kNamedKeys[] = {
    {"enter", vbKeyReturn, 13}, {"return", vbKeyReturn, 13}, {"tab", vbKeyTab, 9},
    {"escape", vbKeyEscape, 27}, {"esc", vbKeyEscape, 27}, {"delete", vbKeyDelete, 0},
    {"del", vbKeyDelete, 0}, {"backspace", vbKeyBack, 8}, {"bs", vbKeyBack, 8},
    {"bksp", vbKeyBack, 8}, {"up", vbKeyUp, 0}, {"down", vbKeyDown, 0},
    {"left", vbKeyLeft, 0}, {"right", vbKeyRight, 0}, {"home", vbKeyHome, 0},
    {"end", vbKeyEnd, 0}, {"pageup", vbKeyPageUp, 0}, {"pgup", vbKeyPageUp, 0},
    {"pagedown", vbKeyPageDown, 0}, {"pgdn", vbKeyPageDown, 0}, {"space", vbKeySpace, 32},
    {"insert", vbKeyInsert, 0}, {"ins", vbKeyInsert, 0},
};

/// A key by its name (no modifiers), or nullopt.
std::optional<KeyStroke> namedKey(std::string_view name) {
    // Matching is case-insensitive, so "ENTER", "Enter" and "enter" all find the same entry.
    const std::string n = lower(name);
    for (const NamedKey& k : kNamedKeys)
        if (n == k.name) return KeyStroke{k.keyCode, 0, k.ascii};
    // An F-key is "f" followed only by digits: "f5" gives number 5 and key vbKeyF1 + 4. "fx"
    // returns nullopt at once. "f0" and "f17" fall outside 1..16 and also give nullopt. A lone "f"
    // is not handled here, so the caller treats it as a character.
    if (n.size() >= 2 && n[0] == 'f') {
        int number = 0;
        for (std::size_t i = 1; i < n.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return std::nullopt;
            number = number * 10 + (n[i] - '0');
        }
        if (number >= 1 && number <= 16) return KeyStroke{vbKeyF1 + number - 1, 0, 0};
    }
    return std::nullopt;
}

/// Applies Shift, Ctrl and Alt to a keystroke as the keyboard would.
KeyStroke withModifiers(KeyStroke k, int mods) {
    // Shift upper-cases letters ('a' becomes 'A') and moves symbol keys to their shifted character
    // ('1' becomes '!'). A KeyPress of 0 stays 0, because no plain entry is 0.
    if (mods & vbShiftMask) {
        k.shift |= vbShiftMask;
        if (k.ascii >= 'a' && k.ascii <= 'z') {
            k.ascii = k.ascii - 'a' + 'A';
        } else {
            for (const SymbolKey& s : kSymbolKeys)
                if (k.ascii == s.plain) {
                    k.ascii = s.shifted;
                    break;
                }
        }
    }
    if (mods & vbCtrlMask) {
        k.shift |= vbCtrlMask;
        if (k.keyCode == vbKeyReturn) k.ascii = 10;
        else if (k.keyCode >= 'A' && k.keyCode <= 'Z') k.ascii = k.keyCode - 'A' + 1;
        else if (k.keyCode == 219) k.ascii = 27;
        else if (k.keyCode == 220) k.ascii = 28;
        else if (k.keyCode == 221) k.ascii = 29;
        else if (k.keyCode == vbKeyBack) k.ascii = 127;
        else if (k.keyCode != vbKeyEscape && k.keyCode != vbKeySpace) k.ascii = 0;
    }
    // Alt is applied last, so it overrides any KeyPress that Shift or Ctrl produced.
    if (mods & vbAltMask) {
        k.shift |= vbAltMask;
        k.ascii = 0;  // Alt combinations reach KeyDown/KeyUp only
    }
    return k;
}

}  // namespace

KeyStroke keyForCharacter(char32_t ch) {
    // The key code of a letter is its upper-case ASCII value: 'q' (113) gives {81, 0, 113}.
    if (ch >= 'a' && ch <= 'z') return {static_cast<int>(ch - 'a' + 'A'), 0, static_cast<int>(ch)};
    if (ch >= 'A' && ch <= 'Z') return {static_cast<int>(ch), vbShiftMask, static_cast<int>(ch)};
    if (ch == ' ') return {vbKeySpace, 0, 32};
    if (ch == '\t') return {vbKeyTab, 0, 9};
    // Both line endings type Return with KeyPress 13.
    if (ch == '\n' || ch == '\r') return {vbKeyReturn, 0, 13};
    if (ch == '\b') return {vbKeyBack, 0, 8};
    for (const SymbolKey& s : kSymbolKeys) {
        // A shifted match adds Shift: '!' gives {49, vbShiftMask, 33}.
        if (ch == static_cast<char32_t>(s.plain)) return {s.keyCode, 0, static_cast<int>(ch)};
        if (ch == static_cast<char32_t>(s.shifted)) return {s.keyCode, vbShiftMask, static_cast<int>(ch)};
    }
    // For a character with no key, such as 'é', the result has only a KeyPress.
    return {0, 0, static_cast<int>(ch)};
}

std::optional<KeyStroke> parseKeyName(std::string_view name) {
    int mods = 0;
    for (;;) {
        // Prefixes are compared on a lower-cased copy of up to six characters, so "SHIFT+" and
        // "Ctrl+" match in any order and may repeat. Each size test demands at least one character
        // after the prefix, so in "Ctrl++" the final "+" is the key itself.
        const std::string head = lower(name.substr(0, 6));
        if (head.starts_with("shift+") && name.size() > 6) {
            mods |= vbShiftMask;
            name.remove_prefix(6);
        } else if (head.starts_with("ctrl+") && name.size() > 5) {
            mods |= vbCtrlMask;
            name.remove_prefix(5);
        } else if (head.starts_with("alt+") && name.size() > 4) {
            mods |= vbAltMask;
            name.remove_prefix(4);
        } else {
            break;
        }
    }
    if (name.empty()) return std::nullopt;
    std::optional<KeyStroke> base = namedKey(name);
    if (!base) {
        // A name that is not known must be exactly one code point: "ab" gives nullopt.
        const std::vector<char32_t> cps = utf8CodePoints(name);
        if (cps.size() != 1) return std::nullopt;
        base = keyForCharacter(cps[0]);
        // "Ctrl+d" and "Ctrl+D" name the same key; Shift is only what the prefix says.
        if (mods & (vbCtrlMask | vbAltMask)) {
            if (base->ascii >= 'A' && base->ascii <= 'Z') base->ascii += 'a' - 'A';
            base->shift &= ~vbShiftMask;
        }
    }
    // Shift from the prefix is applied only here, so "Shift+a" gives KeyPress 'A'.
    return withModifiers(*base, mods);
}

std::vector<KeyStroke> parseSendKeys(std::string_view keys) {
    std::vector<KeyStroke> out;
    // mods holds prefixes for the next key only, because emit clears it. groupMods holds the
    // prefixes in force before "(" and lasts until ")", so in "+(ab)" both keys get Shift.
    int mods = 0;
    bool inGroup = false;
    int groupMods = 0;
    std::size_t i = 0;
    auto emit = [&](KeyStroke k) {
        out.push_back(withModifiers(k, mods | groupMods));
        mods = 0;
    };
    while (i < keys.size()) {
        const char c = keys[i];
        if (c == '+' || c == '^' || c == '%') {
            mods |= c == '+' ? vbShiftMask : c == '^' ? vbCtrlMask : vbAltMask;
            ++i;
        } else if (c == '(' && !inGroup) {
            inGroup = true;
            groupMods = mods;
            mods = 0;
            ++i;
        } else if (c == ')' && inGroup) {
            inGroup = false;
            groupMods = 0;
            ++i;
        } else if (c == '~') {
            emit({vbKeyReturn, 0, 13});
            ++i;
        } else if (c == '{') {
            // "{}}" and "{{}" name the braces themselves.
            std::size_t close = keys.find('}', i + 2);
            if (close == std::string_view::npos) throw std::invalid_argument("SendKeys: missing }");
            std::string_view body = keys.substr(i + 1, close - i - 1);
            i = close + 1;
            int count = 1;
            const std::size_t space = body.find(' ');
            // "{DOWN 3}" repeats DOWN three times. space > 0 keeps "{ }" as the space character. A
            // count that is not a number makes std::stoi throw.
            if (space != std::string_view::npos && space > 0) {
                count = std::stoi(std::string(body.substr(space + 1)));
                body = body.substr(0, space);
            }
            std::optional<KeyStroke> k;
            // A one-character body is a literal, so "{+}" types a plus sign. Longer bodies are
            // looked up as names.
            if (body.size() == 1) k = keyForCharacter(static_cast<unsigned char>(body[0]));
            else k = namedKey(body);
            if (!k) throw std::invalid_argument("SendKeys: unknown key {" + std::string(body) + "}");
            const int saved = mods;
            // Every repetition gets the same prefixes: "+{a 2}" gives two Shift+A strokes.
            for (int n = 0; n < count; ++n) {
                mods = saved;
                emit(*k);
            }
        } else {
            std::size_t len = 1;
            const unsigned char lead = static_cast<unsigned char>(c);
            // The lead byte gives the sequence length. That slice is then decoded as a single
            // character.
            if (lead >= 0xF0) len = 4;
            else if (lead >= 0xE0) len = 3;
            else if (lead >= 0xC0) len = 2;
            const std::vector<char32_t> cp = utf8CodePoints(keys.substr(i, len));
            i += len;
            KeyStroke k = keyForCharacter(cp.empty() ? static_cast<char32_t>(lead) : cp[0]);
            // Under Ctrl or Alt the letter's KeyPress is lower-cased. The Shift bit that an
            // upper-case letter got from keyForCharacter is kept.
            if ((mods | groupMods) & (vbCtrlMask | vbAltMask)) {
                if (k.ascii >= 'A' && k.ascii <= 'Z') k.ascii += 'a' - 'A';
            }
            emit(k);
        }
    }
    return out;
}

// Encodes by range. U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

std::vector<char32_t> utf8CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = c;
        // Bytes 0x80–0xBF and 0xF8–0xFF start no sequence and are taken alone as their own value.
        if (c >= 0xF0 && c < 0xF8) { extra = 3; cp = c & 0x07; }
        else if (c >= 0xE0 && c < 0xF0) { extra = 2; cp = c & 0x0F; }
        else if (c >= 0xC0 && c < 0xE0) { extra = 1; cp = c & 0x1F; }
        // All continuation bytes must lie inside text and have the form 10xxxxxx. If not, only the
        // lead byte is emitted and decoding resumes at the next byte: "\xC3A" gives 0xC3, then
        // 'A'.
        bool ok = i + extra < text.size() || extra == 0;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(c);
            ++i;
        } else {
            out.push_back(cp);
            i += extra + 1;
        }
    }
    return out;
}

}  // namespace forms
