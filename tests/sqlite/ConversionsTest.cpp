// SQL Server's text/number conversions and number texts.

#include <gtest/gtest.h>

#include "platform/db/sqlite/Conversions.h"

namespace db::sqlite {
namespace {

// Blank or empty text converts to 0 and surrounding spaces are ignored. A fraction, exponent,
// inner space, trailing letter or lone sign gives no value. Accepted values stop at the 32-bit
// signed range, so 2147483648 fails while -2147483648 passes.
TEST(Conversions, TextToInt) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"12", 12},   {" 12 ", 12}, {"-7", -7},  {"+5", 5},     {"", 0},
        {"   ", 0},   {"12.5", {}}, {"1e5", {}}, {"abc", {}},   {"12a", {}},
        {"-", {}},    {"2147483647", 2147483647}, {"2147483648", {}}, {"-2147483648", -2147483648LL},
        {"1 2", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(textToInt(c.text), c.value) << '"' << c.text << '"';
}

// Decimal conversion rejects the exponent form that float conversion accepts ("1e5"). Only float
// conversion turns empty text into 0, and a bare "." or a second point has no value for either.
TEST(Conversions, TextToDecimalAndFloat) {
    struct Case {
        const char* text;
        std::optional<double> decimal;
        std::optional<double> floating;
    } cases[] = {
        {"12.5", 12.5, 12.5}, {" -0.25 ", -0.25, -0.25}, {"1e5", {}, 1e5},   {"", {}, 0.0},
        {".5", 0.5, 0.5},     {"5.", 5.0, 5.0},          {"abc", {}, {}},    {"1.2.3", {}, {}},
        {"+3", 3.0, 3.0},     {".", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textToDecimal(c.text), c.decimal) << '"' << c.text << '"';
        EXPECT_EQ(textToFloat(c.text), c.floating) << '"' << c.text << '"';
    }
}

// A sign, currency mark or point standing alone counts as numeric, and so does a thousands comma.
// An exponent needs digits after the "e", and a leading letter fails.
TEST(Conversions, IsNumericText) {
    struct Case {
        const char* text;
        bool numeric;
    } cases[] = {
        {"12", true},   {" 12 ", true}, {"1.5", true}, {"-3", true},  {"1e5", true}, {"+", true},
        {"-", true},    {"$", true},    {".", true},   {"1,000", true}, {"$12.50", true},
        {"", false},    {" ", false},   {"e", false},  {"abc", false}, {"12a", false}, {"1e", false},
        {"P12", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isNumericText(c.text), c.numeric) << '"' << c.text << '"';
}

// Rounding goes half away from zero. 1.005 at scale 2 must give 1.01 even though the nearest
// double lies just below 1.005. A negative scale rounds left of the point, so 155 at -1 becomes
// 160.
TEST(Conversions, RoundHalfAwayFromZero) {
    struct Case {
        double value;
        int scale;
        double expected;
    } cases[] = {
        {2.0005, 3, 2.001}, {-2.0005, 3, -2.001}, {1.2344, 3, 1.234}, {0.5, 0, 1.0},
        {-0.5, 0, -1.0},    {2.5, 0, 3.0},        {1.005, 2, 1.01},   {12.0, 3, 12.0},
        {155.0, -1, 160.0}, {0.0004, 3, 0.0},     {999.9995, 3, 1000.0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(roundHalfAway(c.value, c.scale), c.expected) << c.value;
}

// The text is padded with zeros out to the scale. A value that rounds to zero loses its minus
// sign: -0.0001 at scale 3 prints "0.000".
TEST(Conversions, FormatNumericKeepsScale) {
    struct Case {
        double value;
        int scale;
        const char* text;
    } cases[] = {
        {12, 3, "12.000"}, {0.5, 3, "0.500"}, {-0.5, 3, "-0.500"}, {2.0005, 3, "2.001"},
        {7, 0, "7"},       {-0.0001, 3, "0.000"}, {1234567.891, 2, "1234567.89"}, {0.1 + 0.2, 3, "0.300"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatNumeric(c.value, c.scale), c.text) << c.value;
}

// Precision 6 with scale 3 leaves three integer digits. So 999.9995 fails because it rounds up to
// 1000.000, which needs seven digits.
TEST(Conversions, FitsNumeric) {
    EXPECT_TRUE(fitsNumeric(999.999, 6, 3));
    EXPECT_FALSE(fitsNumeric(999.9995, 6, 3));
    EXPECT_FALSE(fitsNumeric(1000, 6, 3));
    EXPECT_TRUE(fitsNumeric(-999.999, 6, 3));
    EXPECT_TRUE(fitsNumeric(0, 3, 3));
}

// Six significant digits are kept, with a three-digit exponent. The exponent form appears once
// 1234567 would need a seventh digit, or once 0.00001 falls below 0.0001.
TEST(Conversions, FormatFloatAsSqlServer) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1.5, "1.5"}, {123456, "123456"}, {1234567, "1.23457e+006"}, {0.0001, "0.0001"}, {0.00001, "1e-005"},
        {-2, "-2"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatFloat(c.value), c.text);
}

// Counting is by UTF-8 characters, so each two-byte é counts once and character 1 of "été" starts
// at byte 2. An index past the end clamps to the byte length.
TEST(Conversions, CharactersNotBytes) {
    EXPECT_EQ(charCount("abc"), 3u);
    EXPECT_EQ(charCount("\xC3\xA9t\xC3\xA9"), 3u);  // "été"
    EXPECT_EQ(byteOffset("\xC3\xA9t\xC3\xA9", 1), 2u);
    EXPECT_EQ(byteOffset("abc", 10), 3u);
}

}  // namespace
}  // namespace db::sqlite
