// Variant text and number forms, Val, CInt/CLng, CDbl, CBool, IsNumeric, Round.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/vb/Runtime.h"
#include "tests/vb/ErrorNumber.h"

namespace vb {
namespace {

using test::errorNumber;

// Labels a Variant for SCOPED_TRACE, e.g. Integer '42'. The name is picked by the numeric value of
// type(), so the array must list the names in the same order as Variant's type enumeration.
std::string describe(const Variant& v) {
    static const char* const kTypes[] = {"Empty", "Null", "Integer", "Double", "String", "Date", "Boolean"};
    return std::string(kTypes[static_cast<int>(v.type())]) + " '" + v.toString() + "'";
}

// Equality keeps Empty and Null apart from each other, from 0 and from empty text. Two texts
// compare by content, whether built from std::string or from a literal.
TEST(VariantTest, EmptyAndNullAreDistinctFromZeroAndEmptyText) {
    const Variant empty, null(Null), zero(0), emptyText("");
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(empty == zero);
    EXPECT_FALSE(empty == emptyText);
    EXPECT_FALSE(null == empty);
    EXPECT_FALSE(null == zero);
    EXPECT_FALSE(null == emptyText);
    EXPECT_TRUE(Variant(std::string("a")) == Variant("a"));
}

TEST(VariantTest, ToString) {
    const struct {
        Variant value;
        const char* expected;
    } cases[] = {
        {Variant(), ""},
        {Variant(Null), ""},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(42), "42"},
        {Variant(-7L), "-7"},
        {Variant(1.5), "1.5"},
        {Variant(12.0), "12"},
        {Variant(0.1), "0.1"},
        {Variant(-2.25), "-2.25"},
        {Variant(0.0), "0"},
        {Variant(-0.0), "0"},
        // 15 significant digits, as the runtime shows a double
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(1.0 / 3.0), "0.333333333333333"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(0.0001), "0.0001"},
        {Variant(1e15), "1E+15"},
        {Variant(-2.5e20), "-2.5E+20"},
        {Variant(1e-11), "1E-11"},
        {Variant("text"), "text"},
        {Variant(DateSerial(2024, 3, 15)), "15/03/2024"},
        {Variant(DateTime(2024, 3, 15, 14, 5, 9)), "15/03/2024 14:05:09"},
        {Variant(TimeSerial(14, 5, 9)), "14:05:09"},
        {Variant(Date{}), "00:00:00"},
        {Variant(Date{-1.25}), "29/12/1899 06:00:00"},
    };
    // CStr must agree with toString for each case.
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.value));
        EXPECT_EQ(c.value.toString(), c.expected);
        EXPECT_EQ(CStr(c.value), c.expected);
    }
}

TEST(VariantTest, ToDouble) {
    const struct {
        Variant value;
        double expected;
    } cases[] = {
        {Variant(), 0.0},         {Variant(Null), 0.0},       {Variant(7), 7.0},
        {Variant(2.5), 2.5},      {Variant("12abc"), 12.0},   {Variant("abc"), 0.0},
        {Variant(true), -1.0},    {Variant(false), 0.0},      {Variant(Date{45366.5}), 45366.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.value));
        EXPECT_DOUBLE_EQ(c.value.toDouble(), c.expected);
    }
}

// Val reads a number from the start of the text. Spaces, tabs and newlines are skipped even
// between digits ("1 2" gives 12), and reading stops at the first character that cannot continue
// it, such as a comma, a second dot or a second sign ("--1" gives 0). A dangling exponent is
// dropped ("1e+" gives 1), and D works as E. &H and &O read hex and octal, with &HFFFF giving -1
// as a 16-bit value. 1e-400 gives 0.
TEST(ValTest, ReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"12abc", 12},     {" 1.5", 1.5},    {"1 2", 12},       {"-3.5e1", -35},  {".5", 0.5},
        {"abc", 0},        {"", 0},          {"   ", 0},        {"1,000", 1},     {"1.2.3", 1.2},
        {"+7", 7},         {"- 4", -4},      {"--1", 0},        {"1e", 1},        {"1e+", 1},
        {"2E3x", 2000},    {"1D2", 100},     {"\t 3\n4", 34},   {"1 e 2", 100},   {"-3e2x", -300},
        {"0.000", 0},      {".", 0},         {"1e-400", 0},     {"&H10", 16},     {"&HFFFF", -1},
        {"&h1F", 31},      {"&O17", 15},     {"12.5kg", 12.5},  {"-.25", -0.25},  {"007", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Val(\"") + c.text + "\")");
        EXPECT_DOUBLE_EQ(Val(c.text), c.expected);
    }
}

// For a non-text Variant, Val reads its text form, so True reads as 0 and a date as 15, the digits
// before the first slash.
TEST(ValTest, OfVariants) {
    EXPECT_DOUBLE_EQ(Val(Variant()), 0.0);
    EXPECT_DOUBLE_EQ(Val(Variant(5)), 5.0);
    EXPECT_DOUBLE_EQ(Val(Variant(2.5)), 2.5);
    EXPECT_DOUBLE_EQ(Val(Variant("3x")), 3.0);
    EXPECT_DOUBLE_EQ(Val(Variant(true)), 0.0);  // reads the text "True"
    EXPECT_DOUBLE_EQ(Val(Variant(DateSerial(2024, 3, 15))), 15.0);  // reads "15/03/2024"
}

// Null raises invalid use of null rather than giving 0, and 1e400 is beyond the double range, so
// it is an overflow.
TEST(ValTest, Errors) {
    EXPECT_EQ(errorNumber([] { Val(Variant(Null)); }), kErrInvalidUseOfNull);
    EXPECT_EQ(errorNumber([] { Val("1e400"); }), kErrOverflow);
}

// Expected result of a whole-number conversion: a value or an error number.
struct WholeCase {
    Variant value;
    std::int64_t expected;
    // The expected error number, where 0 means success and expected holds the result.
    long error;
};

// CInt rounds half to even, so 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0. It checks the range
// -32768..32767 after rounding: -32768.5 rounds to the even -32768 and fits, while 32767.5 rounds
// to 32768 and overflows. Text may carry spaces, thousands separators or parentheses for a minus
// ("(5)" gives -5) but must be wholly numeric. Empty gives 0; Null is a mismatch.
TEST(CIntTest, BankersRoundingRangeAndTypes) {
    const std::vector<WholeCase> cases = {
        {Variant(2.5), 2, 0},         {Variant(3.5), 4, 0},          {Variant(-2.5), -2, 0},
        {Variant(-3.5), -4, 0},       {Variant(0.5), 0, 0},          {Variant(1.5), 2, 0},
        {Variant(1.4999), 1, 0},      {Variant(2.5000001), 3, 0},    {Variant(-0.5), 0, 0},
        {Variant("12.5"), 12, 0},     {Variant("13.5"), 14, 0},      {Variant(" 7 "), 7, 0},
        {Variant("1,234"), 1234, 0},  {Variant("(5)"), -5, 0},       {Variant("-3"), -3, 0},
        {Variant(), 0, 0},            {Variant(true), -1, 0},        {Variant(false), 0, 0},
        {Variant(Date{2.5}), 2, 0},   {Variant(32767), 32767, 0},    {Variant(-32768), -32768, 0},
        {Variant(-32768.5), -32768, 0},
        {Variant(32767.5), 0, kErrOverflow},
        {Variant(32768), 0, kErrOverflow},
        {Variant(-32769), 0, kErrOverflow},
        {Variant("40000"), 0, kErrOverflow},
        {Variant("abc"), 0, kErrTypeMismatch},
        {Variant(""), 0, kErrTypeMismatch},
        {Variant("12abc"), 0, kErrTypeMismatch},
        {Variant(Null), 0, kErrTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("CInt(" + describe(c.value) + ")");
        // Held as 16 bits, the width of CInt's result.
        std::int16_t result = 0;
        EXPECT_EQ(errorNumber([&] { result = CInt(c.value); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(result, c.expected);
        }
    }
}

// The same rules over 32 bits. 2147483647.5 rounds up to 2147483648 and overflows, and
// -2147483648.5 rounds to the even -2147483648 and fits. An integer Variant of 2^40 overflows with
// no rounding involved.
TEST(CLngTest, BankersRoundingRangeAndTypes) {
    const std::vector<WholeCase> cases = {
        {Variant(2.5), 2, 0},
        {Variant(-2.5), -2, 0},
        {Variant(4.5), 4, 0},
        {Variant("4.5"), 4, 0},
        {Variant("-0.5"), 0, 0},
        {Variant(40000), 40000, 0},
        {Variant(2147483647.4), 2147483647, 0},
        {Variant(-2147483648.5), -2147483648LL, 0},
        {Variant(), 0, 0},
        {Variant(2147483647.5), 0, kErrOverflow},
        {Variant(1e10), 0, kErrOverflow},
        {Variant(static_cast<long long>(1) << 40), 0, kErrOverflow},
        {Variant("x"), 0, kErrTypeMismatch},
        {Variant(Null), 0, kErrTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("CLng(" + describe(c.value) + ")");
        std::int32_t result = 0;
        EXPECT_EQ(errorNumber([&] { result = CLng(c.value); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(result, c.expected);
        }
    }
}

// CDbl accepts exponent text and surrounding spaces. Unlike Val, it rejects text that is not
// wholly a number, including empty text. Empty is 0 and Null is a mismatch.
TEST(CDblTest, ConvertsNumbersAndNumericText) {
    const struct {
        Variant value;
        double expected;
        long error;
    } cases[] = {
        {Variant("1.5e2"), 150, 0},    {Variant(" -2.25 "), -2.25, 0}, {Variant(), 0, 0},
        {Variant(true), -1, 0},        {Variant(3), 3, 0},             {Variant(Date{1.5}), 1.5, 0},
        {Variant("x"), 0, kErrTypeMismatch},
        {Variant(""), 0, kErrTypeMismatch},
        {Variant(Null), 0, kErrTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("CDbl(" + describe(c.value) + ")");
        double result = 0;
        EXPECT_EQ(errorNumber([&] { result = CDbl(c.value); }), c.error);
        if (c.error == 0) {
            EXPECT_DOUBLE_EQ(result, c.expected);
        }
    }
}

// NumberOrZero maps Null and Empty to 0 and otherwise follows CDbl, so empty or partly numeric
// text still raises a type mismatch.
TEST(NumberOrZeroTest, NoValueIsZeroOtherValuesConvertAsCDbl) {
    const struct {
        Variant value;
        double expected;
        long error;
    } cases[] = {
        {Variant(Null), 0, 0},     {Variant(), 0, 0},          {Variant(12), 12, 0},
        {Variant(2.5), 2.5, 0},    {Variant(" 1.5 "), 1.5, 0}, {Variant(true), -1, 0},
        {Variant(""), 0, kErrTypeMismatch}, {Variant("12abc"), 0, kErrTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.value));
        EXPECT_EQ(errorNumber([&] { NumberOrZero(c.value); }), c.error);
        if (c.error == 0) {
            EXPECT_DOUBLE_EQ(NumberOrZero(c.value), c.expected);
        }
    }
    // Whole numbers go through the checked conversions.
    EXPECT_EQ(CLng(NumberOrZero(Variant(Null))), 0);
    // 40000 passes through NumberOrZero unchanged; only the CInt range check rejects it.
    EXPECT_EQ(errorNumber([] { CInt(NumberOrZero(Variant(40000))); }), kErrOverflow);
}

// No value is False and any nonzero number is True. Text may be True or False in any letter case
// with spaces around it, or numeric text judged by its value ("0.0" is False, "-2" True). Dates go
// by their serial number, so the zero date is False. Other words, such as "yes", and empty text
// are mismatches.
TEST(CBoolTest, NoValueIsFalseNumbersAndTexts) {
    const struct {
        Variant value;
        bool expected;
        long error;
    } cases[] = {
        {Variant(), false, 0},         {Variant(Null), false, 0},     {Variant(0), false, 0},
        {Variant(3), true, 0},         {Variant(-1), true, 0},        {Variant(-0.5), true, 0},
        {Variant(0.0), false, 0},      {Variant(true), true, 0},      {Variant(false), false, 0},
        {Variant("True"), true, 0},    {Variant("false"), false, 0},  {Variant("TRUE"), true, 0},
        {Variant(" true "), true, 0},  {Variant("1"), true, 0},       {Variant("0"), false, 0},
        {Variant("0.0"), false, 0},    {Variant("-2"), true, 0},      {Variant(Date{}), false, 0},
        {Variant(Date{1}), true, 0},
        {Variant("abc"), false, kErrTypeMismatch},
        {Variant(""), false, kErrTypeMismatch},
        {Variant("yes"), false, kErrTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("CBool(" + describe(c.value) + ")");
        // Primed with the opposite of the expected value, so a call that assigns nothing cannot
        // pass by accident.
        bool result = !c.expected;
        EXPECT_EQ(errorNumber([&] { result = CBool(c.value); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(result, c.expected);
        }
    }
}

// IsNumeric accepts surrounding spaces, a trailing minus, parentheses, a space after the sign,
// thousands separators after a digit, D exponents and &H values. It rejects "1 2" and "--1", which
// Val still reads, and a hex value wider than 32 bits, such as the nine digits in "&H1FFFFFFFF".
// Null and dates are not numeric, while Empty is.
TEST(IsNumericTest, AsTheRuntimeReadsNumbers) {
    const struct {
        Variant value;
        bool expected;
    } cases[] = {
        {Variant(" 12 "), true},  {Variant("1.5"), true},    {Variant("-3"), true},   {Variant("1e5"), true},
        {Variant("1E-5"), true},  {Variant("1d2"), true},    {Variant("1,000"), true}, {Variant("5-"), true},
        {Variant("(5)"), true},   {Variant("- 3"), true},    {Variant(".5"), true},   {Variant("5."), true},
        {Variant("&H1F"), true},  {Variant("+4"), true},
        {Variant(""), false},     {Variant("  "), false},    {Variant("abc"), false}, {Variant("12abc"), false},
        {Variant("."), false},    {Variant("1e"), false},    {Variant("1.2.3"), false}, {Variant(",5"), false},
        {Variant("-"), false},    {Variant("&HZZ"), false},  {Variant("&H1FFFFFFFF"), false},
        {Variant("1 2"), false},  {Variant("--1"), false},   {Variant("(5"), false},
        {Variant(Null), false},   {Variant(), true},         {Variant(3), true},      {Variant(2.5), true},
        {Variant(true), true},    {Variant(Date{1}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("IsNumeric(" + describe(c.value) + ")");
        EXPECT_EQ(IsNumeric(c.value), c.expected);
    }
}

// Empty, empty text and zero are all distinct from Null.
TEST(IsNullTest, OnlyNull) {
    EXPECT_TRUE(IsNull(Variant(Null)));
    EXPECT_FALSE(IsNull(Variant()));
    EXPECT_FALSE(IsNull(Variant("")));
    EXPECT_FALSE(IsNull(Variant(0)));
}

// Required hands back the pointee of a set pointer, raw or shared. For an empty shared_ptr or a
// null raw pointer, it raises object-not-set with its fixed message.
TEST(RequiredTest, AnObjectNeverSetRaisesObjectNotSet) {
    const auto set = std::make_shared<int>(7);
    const std::shared_ptr<int> unset;
    int* none = nullptr;
    EXPECT_EQ(&Required(set), set.get());
    EXPECT_EQ(errorNumber([&] { Required(unset); }), kErrObjectNotSet);
    EXPECT_EQ(errorNumber([&] { Required(none); }), kErrObjectNotSet);
    try {
        Required(unset);
        ADD_FAILURE() << "no error raised";
    } catch (const RuntimeError& e) {
        EXPECT_STREQ(e.what(), "Object variable or With block variable not set");
    }
}

TEST(RoundTest, HalfToEvenOnTheShownDigits) {
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.5, 0, 2},         {3.5, 0, 4},        {-2.5, 0, -2},       {0.5, 0, 0},      {1.5, 0, 2},
        {-1.5, 0, -2},       {2.4, 0, 2},        {2.6, 0, 3},         {2.675, 2, 2.68}, {2.665, 2, 2.66},
        {0.125, 2, 0.12},    {1.005, 2, 1.0},    {1.23456, 3, 1.235}, {12.3449, 2, 12.34},
        {99.995, 2, 100.0},  {7.0, 2, 7.0},      {0.004, 2, 0.0},     {0.005, 2, 0.0},  {0.015, 2, 0.02},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Round(" + std::to_string(c.value) + ", " + std::to_string(c.decimals) + ")");
        EXPECT_DOUBLE_EQ(Round(c.value, c.decimals), c.expected);
    }
    // A negative number of decimals is an invalid procedure call.
    EXPECT_EQ(errorNumber([] { Round(1.5, -1); }), kErrInvalidCall);
}

}  // namespace
}  // namespace vb
