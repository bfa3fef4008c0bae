// Text helpers: trimming, case, Left/Right/Mid, Len, InStr, Replace, Space.

#include <gtest/gtest.h>

#include <string>

#include "platform/vb/Runtime.h"
#include "tests/vb/ErrorNumber.h"

namespace vb {
namespace {

using test::errorNumber;

TEST(TrimTest, BlanksOnly) {
    const struct {
        const char* text;
        const char* trim;
        const char* ltrim;
        const char* rtrim;
    } cases[] = {
        {"  a b  ", "a b", "a b  ", "  a b"},
        {"abc", "abc", "abc", "abc"},
        {"   ", "", "", ""},
        {"", "", "", ""},
        {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},  // tabs are not blanks
        {" \tx ", "\tx", "\tx ", " \tx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(Trim(c.text), c.trim);
        EXPECT_EQ(LTrim(c.text), c.ltrim);
        EXPECT_EQ(RTrim(c.text), c.rtrim);
    }
}

TEST(CaseTest, AsciiLettersOnly) {
    const struct {
        const char* text;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"aBc-1", "ABC-1", "abc-1"},
        {"", "", ""},
        {"caf\xc3\xa9 Z", "CAF\xc3\xa9 Z", "caf\xc3\xa9 z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UCase(c.text), c.upper);
        EXPECT_EQ(LCase(c.text), c.lower);
    }
}

// Each `actual` value is computed when the array is built, so every call runs before the loop.
// Out-of-range counts are clamped to the text. For example, `Mid("abc", 2, 10)` stops at the end
// and gives "bc". A start one or more past the end gives "". A length of -1 means the rest of the
// text.
TEST(SubstringTest, LeftRightMidClampToTheText) {
    const std::string e = "h\xc3\xa9llo";  // "héllo": five characters, six bytes
    const struct {
        std::string actual;
        std::string expected;
    } cases[] = {
        {Left("abcdef", 3), "abc"},
        {Left("abc", 10), "abc"},
        {Left("abc", 0), ""},
        {Left("", 2), ""},
        {Right("abcdef", 2), "ef"},
        {Right("abc", 10), "abc"},
        {Right("abc", 0), ""},
        {Mid("abcdef", 2, 3), "bcd"},
        {Mid("abcdef", 4), "def"},
        {Mid("abcdef", 4, -1), "def"},
        {Mid("abc", 3, 1), "c"},
        {Mid("abc", 4, 1), ""},
        {Mid("abc", 5, 2), ""},
        {Mid("abc", 2, 10), "bc"},
        {Mid("abc", 1, 0), ""},
        // lengths and positions count characters, not bytes
        {Left(e, 2), "h\xc3\xa9"},
        {Right(e, 4), "\xc3\xa9llo"},
        {Mid(e, 2, 1), "\xc3\xa9"},
        {Mid(e, 3), "llo"},
    };
    // The index is the only trace available, because the cases hold results rather than inputs. A
    // failure is matched to its row by counting from zero.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_EQ(cases[i].actual, cases[i].expected);
    }
}

// `errorNumber` runs each lambda and returns the error it raises. The tests expect these to raise
// `kErrInvalidCall`: any negative count, a `Mid` start of 0, and an `InStr` start of 0.
TEST(SubstringTest, NegativeLengthsAndStartsAreInvalidCalls) {
    EXPECT_EQ(errorNumber([] { Left("abc", -1); }), kErrInvalidCall);
    EXPECT_EQ(errorNumber([] { Right("abc", -1); }), kErrInvalidCall);
    EXPECT_EQ(errorNumber([] { Mid("abc", 0, 1); }), kErrInvalidCall);
    EXPECT_EQ(errorNumber([] { Space(-1); }), kErrInvalidCall);
    EXPECT_EQ(errorNumber([] { String(-2, 'x'); }), kErrInvalidCall);
    const long zero = 0;  // a literal 0 would also read as a null text
    EXPECT_EQ(errorNumber([&] { InStr(zero, "abc", "a"); }), kErrInvalidCall);
}

TEST(LenTest, Characters) {
    EXPECT_EQ(Len(""), 0);
    EXPECT_EQ(Len("abc"), 3);
    EXPECT_EQ(Len("  "), 2);
    EXPECT_EQ(Len("h\xc3\xa9llo"), 5);
}

// `InStr` returns a 1-based character position, or 0 when the needle is absent. A start past the
// text gives 0, and an empty needle returns the start itself. With `textCompare` set, case is
// ignored. In "h\xc3\xa9llo", starting at 4 finds the second "l" at 4, because the two-byte é
// counts as one character.
TEST(InStrTest, Positions) {
    const struct {
        long start;
        const char* haystack;
        const char* needle;
        bool textCompare;
        long expected;
    } cases[] = {
        {1, "abcabc", "c", false, 3},
        {4, "abcabc", "c", false, 6},
        {3, "abcabc", "c", false, 3},
        {1, "abcabc", "bc", false, 2},
        {1, "abc", "x", false, 0},
        {1, "ABC", "b", true, 2},
        {1, "ABC", "b", false, 0},
        {1, "Item CODE", "code", true, 6},
        {1, "", "a", false, 0},
        {1, "abc", "", false, 1},
        {2, "abc", "", false, 2},
        {5, "abc", "a", false, 0},
        {1, "abc", "abcd", false, 0},
        {1, "h\xc3\xa9llo", "l", false, 3},
        {4, "h\xc3\xa9llo", "l", false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("InStr(") + std::to_string(c.start) + ", \"" + c.haystack + "\", \"" + c.needle +
                     "\")");
        EXPECT_EQ(InStr(c.start, c.haystack, c.needle, c.textCompare), c.expected);
        // The overload without a start is expected to match only the rows whose start is 1. That
        // is the position it searches from.
        if (c.start == 1) {
            EXPECT_EQ(InStr(c.haystack, c.needle, c.textCompare), c.expected);
        }
    }
}

// Matches do not overlap. In "aaa", the first "aa" becomes "b" and the last "a" is kept, giving
// "ba". An empty find string leaves the text as it is. Matching is case-sensitive, so "b" is not
// found in "ABC".
TEST(ReplaceTest, EveryOccurrenceLeftToRight) {
    const struct {
        const char* text;
        const char* find;
        const char* with;
        const char* expected;
    } cases[] = {
        {"a,b,c", ",", ";", "a;b;c"},
        {"aaa", "aa", "b", "ba"},
        {"abc", "", "x", "abc"},
        {"it's", "'", "''", "it''s"},
        {"abc", "b", "", "ac"},
        {"abc", "x", "y", "abc"},
        {"", "a", "b", ""},
        {"ABC", "b", "x", "ABC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Replace(\"") + c.text + "\", \"" + c.find + "\", \"" + c.with + "\")");
        EXPECT_EQ(Replace(c.text, c.find, c.with), c.expected);
    }
}

// `Space(n)` yields n blanks, and `String(n, c)` repeats `c` n times. A count of 0 gives an empty
// string for both.
TEST(SpaceTest, RepeatedCharacters) {
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(0), "");
    EXPECT_EQ(String(3, '*'), "***");
    EXPECT_EQ(String(0, '*'), "");
}

}  // namespace
}  // namespace vb
