// Keystrokes: the key names scripts use, SendKeys texts, and typed characters.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/forms/Constants.h"
#include "platform/forms/Keys.h"

namespace forms {
namespace {

// One row of the table: a key name as a script writes it and the keystroke parseKeyName must give,
// braced as key code, modifier mask, then the typed character. The typed character is 0 when the
// key types nothing.
struct KeyNameCase {
    const char* name;
    KeyStroke expected;
};

class KeyNameTest : public ::testing::TestWithParam<KeyNameCase> {};

// Each field is compared separately with the name streamed, so a failure shows both the name and
// the part that differs.
TEST_P(KeyNameTest, GivesTheKeystrokeOfARealKey) {
    const std::optional<KeyStroke> k = parseKeyName(GetParam().name);
    ASSERT_TRUE(k.has_value()) << GetParam().name;
    EXPECT_EQ(k->keyCode, GetParam().expected.keyCode) << GetParam().name;
    EXPECT_EQ(k->shift, GetParam().expected.shift) << GetParam().name;
    EXPECT_EQ(k->ascii, GetParam().expected.ascii) << GetParam().name;
}

// Word names and modifiers ignore case ("enter", "ctrl+a"), but a lone letter's case selects Shift
// ("A" against "a"). Ctrl with a letter types the letter's place in the alphabet: Ctrl+D gives 4
// and Ctrl+A gives 1. "+" is itself a key name, typed with Shift. Ctrl+Shift+Tab expects mask 3
// and no typed character.
INSTANTIATE_TEST_SUITE_P(
    Names, KeyNameTest,
    ::testing::Values(KeyNameCase{"Enter", {13, 0, 13}}, KeyNameCase{"enter", {13, 0, 13}},
                      KeyNameCase{"Tab", {9, 0, 9}}, KeyNameCase{"Shift+Tab", {9, vbShiftMask, 9}},
                      KeyNameCase{"Escape", {27, 0, 27}}, KeyNameCase{"Delete", {46, 0, 0}},
                      KeyNameCase{"F3", {114, 0, 0}}, KeyNameCase{"Up", {38, 0, 0}},
                      KeyNameCase{"Down", {40, 0, 0}}, KeyNameCase{"Home", {36, 0, 0}},
                      KeyNameCase{"End", {35, 0, 0}}, KeyNameCase{"Space", {32, 0, 32}},
                      KeyNameCase{"Backspace", {8, 0, 8}},
                      // Ctrl+Enter types a line feed, Ctrl+letter a control character.
                      KeyNameCase{"Ctrl+Enter", {13, vbCtrlMask, 10}}, KeyNameCase{"Ctrl+D", {68, vbCtrlMask, 4}},
                      KeyNameCase{"Ctrl+d", {68, vbCtrlMask, 4}}, KeyNameCase{"ctrl+a", {65, vbCtrlMask, 1}},
                      // Alt combinations reach KeyDown/KeyUp only.
                      KeyNameCase{"Alt+N", {78, vbAltMask, 0}}, KeyNameCase{"Alt+Down", {40, vbAltMask, 0}},
                      KeyNameCase{"Shift+Enter", {13, vbShiftMask, 13}}, KeyNameCase{"Shift+End", {35, vbShiftMask, 0}},
                      KeyNameCase{"a", {65, 0, 'a'}}, KeyNameCase{"A", {65, vbShiftMask, 'A'}},
                      KeyNameCase{"Shift+a", {65, vbShiftMask, 'A'}}, KeyNameCase{"5", {53, 0, '5'}},
                      KeyNameCase{"Shift+5", {53, vbShiftMask, '%'}}, KeyNameCase{"'", {222, 0, '\''}},
                      KeyNameCase{".", {190, 0, '.'}}, KeyNameCase{"-", {189, 0, '-'}},
                      KeyNameCase{"+", {187, vbShiftMask, '+'}}, KeyNameCase{"Ctrl+Shift+Tab", {9, 3, 0}}));

// Each of these returns an empty optional rather than throwing: an empty name, a misspelling, a
// trailing modifier, an out-of-range function key, two letters and an unknown key after a
// modifier.
TEST(KeyNames, UnknownNamesAreRefused) {
    for (const char* bad : {"", "Entr", "Shift+", "F99", "ab", "Ctrl+Nope"}) EXPECT_FALSE(parseKeyName(bad)) << bad;
}

// keyForCharacter gives the US-layout key that types a character, adding Shift where needed, so
// '?' is Shift on 191. '\n' becomes Enter. A character with no key gets key code 0 but keeps its
// code point as the typed value.
TEST(KeyForCharacter, TypesAsAUsKeyboardDoes) {
    EXPECT_EQ(keyForCharacter('z'), (KeyStroke{90, 0, 'z'}));
    EXPECT_EQ(keyForCharacter('Z'), (KeyStroke{90, vbShiftMask, 'Z'}));
    EXPECT_EQ(keyForCharacter('?'), (KeyStroke{191, vbShiftMask, '?'}));
    EXPECT_EQ(keyForCharacter('\n'), (KeyStroke{13, 0, 13}));
    EXPECT_EQ(keyForCharacter(U'é'), (KeyStroke{0, 0, 0xE9}));
}

// In SendKeys text, braces name a key and may carry a repeat count ({TAB 3} gives three tabs). +,
// ^ and % apply Shift, Ctrl and Alt to the next key or to a parenthesised group, so "+(ab)c"
// shifts a and b but not c. ~ is Enter, and {{} and {+} type the literal characters. An unknown
// name or an unclosed brace throws std::invalid_argument.
TEST(SendKeysText, NamedKeysModifiersAndGroups) {
    EXPECT_EQ(parseSendKeys("{TAB}"), (std::vector<KeyStroke>{{9, 0, 9}}));
    EXPECT_EQ(parseSendKeys("{Home}+{End}"), (std::vector<KeyStroke>{{36, 0, 0}, {35, vbShiftMask, 0}}));
    EXPECT_EQ(parseSendKeys("ab~"), (std::vector<KeyStroke>{{65, 0, 'a'}, {66, 0, 'b'}, {13, 0, 13}}));
    EXPECT_EQ(parseSendKeys("^d"), (std::vector<KeyStroke>{{68, vbCtrlMask, 4}}));
    EXPECT_EQ(parseSendKeys("%{DOWN}"), (std::vector<KeyStroke>{{40, vbAltMask, 0}}));
    EXPECT_EQ(parseSendKeys("+(ab)c"),
              (std::vector<KeyStroke>{{65, vbShiftMask, 'A'}, {66, vbShiftMask, 'B'}, {67, 0, 'c'}}));
    EXPECT_EQ(parseSendKeys("{TAB 3}"), (std::vector<KeyStroke>(3, KeyStroke{9, 0, 9})));
    EXPECT_EQ(parseSendKeys("{{}{+}"), (std::vector<KeyStroke>{{219, vbShiftMask, '{'}, {187, vbShiftMask, '+'}}));
    EXPECT_EQ(parseSendKeys("{F3}"), (std::vector<KeyStroke>{{114, 0, 0}}));
    EXPECT_THROW(parseSendKeys("{NOSUCHKEY}"), std::invalid_argument);
    EXPECT_THROW(parseSendKeys("{TAB"), std::invalid_argument);
}

// Decoding and then re-encoding must reproduce the bytes exactly for one-, two-, three- and
// four-byte sequences.
TEST(Utf8, RoundTripsCodePoints) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
    const std::vector<char32_t> cps = utf8CodePoints(text);
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', U'é', U'€', U'😀'}));
    std::string back;
    for (char32_t c : cps) appendUtf8(back, c);
    EXPECT_EQ(back, text);
    // A stray continuation byte is taken as one character rather than lost.
    EXPECT_EQ(utf8CodePoints("\x80x"), (std::vector<char32_t>{0x80, U'x'}));
}

}  // namespace
}  // namespace forms
