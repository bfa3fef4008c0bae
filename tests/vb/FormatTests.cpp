// Format with numeric and date patterns, and of each kind of value.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "platform/vb/Internal.h"
#include "platform/vb/Runtime.h"

namespace vb {
namespace {

// Each case is run through both the double and the Variant overload of Format. 999.9996 under
// "#0.000" rounds up to 1000.000. "#" drops a leading zero, so 0.5 gives ".500". In "0.00##" two
// decimals are required and two optional: 3 gives "3.00" and 3.125 gives "3.125". A trailing comma
// divides by a thousand, so 1234567 gives "1,235". Digits beyond the placeholders go to the
// leftmost one, so 123456 under "00-00" gives "1234-56". An empty second section keeps the first
// one's format with a minus sign.
TEST(FormatNumberTest, PatternsOfTheModule) {
    const struct {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        // quantities
        {0, "#0.000", "0.000"},
        {12, "#0.000", "12.000"},
        {999.9996, "#0.000", "1000.000"},
        {-4.25, "#0.000", "-4.250"},
        {12, "0.000", "12.000"},
        {0.0005, "0.000", "0.001"},
        {0.0004, "0.000", "0.000"},
        {2.675, "0.00", "2.68"},  // the shown digits round, not the binary value
        {1.005, "0.00", "1.01"},
        // tool tips
        {1234.5, "###,###,##0.000#####", "1,234.500"},
        {-1234.5, "###,###,##0.000#####", "-1,234.500"},
        {1234567.891, "###,###,##0.000#####", "1,234,567.891"},
        {0.1234567891, "###,###,##0.000#####", "0.12345679"},
        {1e9, "###,###,##0.000#####", "1,000,000,000.000"},
        {1234567890123.0, "###,###,##0.000#####", "1,234,567,890,123.000"},
        {0, "###,###,##0.000#####", "0.000"},
        // location stock
        {0.5, "#.000", ".500"},
        {0, "#.000", ".000"},
        {12.5, "#.000", "12.500"},
        {-0.75, "#.000", "-.750"},
        // batch stock
        {1.23456789, "0.00##", "1.2346"},
        {3, "0.00##", "3.00"},
        {3.1, "0.00##", "3.10"},
        {3.125, "0.00##", "3.125"},
        {3.12345, "0.00##", "3.1235"},
        // location quantities
        {-0.5, "#0.00", "-0.50"},
        {7, "#0.00", "7.00"},
        {0.005, "#0.00", "0.01"},
        // converted quantity
        {1.234567, "#0.00000", "1.23457"},
        {1.0 / 3.0, "#0.00000", "0.33333"},
        // half away from zero at the last place
        {2.5, "#0", "3"},
        {-2.5, "#0", "-3"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        // other placeholders and literals
        {5, "000", "005"},
        {1234, "#,##0", "1,234"},
        {123, "#,##0", "123"},
        {0, "#,##0", "0"},
        {5, "0,000", "0,005"},
        {1234567, "#,##0,", "1,235"},
        {0.256, "0.0%", "25.6%"},
        {5, "\"Rs \"0.00", "Rs 5.00"},
        {5, "0.00\\%", "5.00%"},
        {-5, "$0.00", "-$5.00"},
        {123456789, "0", "123456789"},
        {1e15, "0", "1000000000000000"},
        {5, "#.##", "5."},
        {0, "#.##", "."},
        {5.5, ".00", "5.50"},
        {1234, "00-00", "12-34"},
        {123456, "00-00", "1234-56"},
        {-0.001, "0.00", "-0.00"},
        // sections: positive;negative;zero
        {-5, "0.00;(0.00)", "(5.00)"},
        {5, "0.00;(0.00)", "5.00"},
        {0, "0.00;(0.00);\"nil\"", "nil"},
        {-5, "0.00;;\"nil\"", "-5.00"},
        // named patterns
        {3, "Fixed", "3.00"},
        {1234.5, "Standard", "1,234.50"},
        {0.5, "Percent", "50.00%"},
        {2.5, "General Number", "2.5"},
        {2, "Yes/No", "Yes"},
        {0, "True/False", "False"},
        // no pattern: the plain text
        {1.5, "", "1.5"},
        {-12, "", "-12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Format(") + std::to_string(c.value) + ", \"" + c.pattern + "\")");
        EXPECT_EQ(Format(c.value, c.pattern), c.expected);
        EXPECT_EQ(Format(Variant(c.value), c.pattern), c.expected);
    }
}

// toDecimal and significantDigits must agree on sign, digit string and point position for every
// value. The fixed list covers sums like 0.1 + 0.2, the smallest subnormal, 2^52 + 1 and values
// around 1e15.
TEST(FormatNumberTest, NumbersOfFewDecimalsHaveTheDigitsOfTheLongWay) {
    // toDecimal reads a number of up to three decimals without printing it;
    // it must give the digits printing gives, at the edges of that way too.
    std::vector<double> values = {0.1 + 0.2, 2.675, 1.005, 0.0005, 0.001, 0.0015, -123.456, 1e-7, 12.3456,
                                  999999999999.999, 1e12, 1e15 - 1, 1e15, 1e15 + 2, 123456789012345.6,
                                  4503599627370497.0, 1e300, -1e-300, 5e-324, 1.0 / 3.0, 100.0 * 1.1};
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<long long> whole(-99'999'999'999'999LL, 99'999'999'999'999LL);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i) {
        // Shifting right by i % 40 shrinks k as i grows, so whole parts from about 1e14 down to a
        // few hundred are all drawn.
        const long long k = whole(random) >> (i % 40);
        values.push_back(static_cast<double>(k) / 1000.0);
        values.push_back(static_cast<double>(k) / 100.0 * 1.0);
        values.push_back(static_cast<double>(k % 100000) * 0.001);  // a product, not always the nearest double
        values.push_back(any(random));
    }
    for (double value : values) {
        // "quick" is the short path under test; "printed" is the reference it must match.
        const detail::Decimal quick = detail::toDecimal(value), printed = detail::significantDigits(value);
        ASSERT_EQ(quick.negative, printed.negative) << value;
        ASSERT_EQ(quick.digits, printed.digits) << value;
        ASSERT_EQ(quick.point, printed.point) << value;
    }
}

// 150 distinct patterns are formatted twice in a row, so the second round reads patterns that may
// have been dropped from the bounded store. Each pattern carries its own literal "L<n> ", so a
// literal from another kept pattern would show up in the output.
TEST(FormatNumberTest, ManyPatternsInTurnEachKeepTheirOwnMeaning) {
    // Patterns read once are kept, a bounded number of them: a pattern
    // formats alike whether it was kept, dropped or read again, and the
    // literals of a kept one stay its own.
    for (int round = 0; round < 2; ++round) {
        for (int places = 0; places < 150; ++places) {
            // places % 12 zeros after the point. For example, places 13 gives "\"L13 \"0.0" and
            // formats 2 as "L13 2.0".
            const std::string pattern = "\"L" + std::to_string(places) + " \"0." + std::string(places % 12, '0');
            // When places % 12 is 0 the pattern ends in "0." and the point stays with no digits
            // after it, as with "#.##" above.
            const std::string expected =
                "L" + std::to_string(places) + " 2" + (places % 12 ? "." + std::string(places % 12, '0') : ".");
            ASSERT_EQ(Format(2.0, pattern), expected) << pattern;
        }
    }
}

// "mm" after an hour or before seconds is minutes, so "mm:ss" gives "05:09"; elsewhere it is the
// month. "y" is the day of the year: 31 + 29 + 5 = 65. "w" counts Sunday as 1, so Tuesday gives 3,
// and "ww" puts 31 December 2024 in week 53. An empty pattern prints only the date at midnight,
// and the date and time otherwise.
TEST(FormatDateTest, Patterns) {
    const Date afternoon = DateTime(2024, 3, 5, 14, 5, 9);  // a Tuesday
    const Date morning = DateTime(2024, 12, 31, 9, 7, 3);
    const Date midnight = DateSerial(2024, 1, 1);
    const struct {
        Date value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {afternoon, "yyyymmdd", "20240305"},
        {afternoon, "yyyy/mm/dd", "2024/03/05"},
        {afternoon, "dd/mm/yyyy", "05/03/2024"},
        {afternoon, "dd/MM/yyyy", "05/03/2024"},
        {afternoon, "HH:MM:SS", "14:05:09"},
        {afternoon, "hh:mm:ss", "14:05:09"},
        {afternoon, "hh:nn", "14:05"},
        {afternoon, "mm:ss", "05:09"},
        {afternoon, "yyyy-mm-dd hh:mm", "2024-03-05 14:05"},
        {afternoon, "dd-mmm-yyyy", "05-Mar-2024"},
        {afternoon, "d/m/yy", "5/3/24"},
        {afternoon, "dddd, mmmm d", "Tuesday, March 5"},
        {afternoon, "ddd", "Tue"},
        {afternoon, "h:mm AM/PM", "2:05 PM"},
        {afternoon, "hh:mm am/pm", "02:05 pm"},
        {afternoon, "h A/P", "2 P"},
        {afternoon, "h:n:s", "14:5:9"},
        {afternoon, "q", "1"},
        {afternoon, "y", "65"},
        {afternoon, "w", "3"},
        {afternoon, "yyyy\"-Q\"q", "2024-Q1"},
        {afternoon, "\\d\\a\\y d", "day 5"},
        {afternoon, "Short Date", "05/03/2024"},
        {afternoon, "Long Time", "14:05:09"},
        {afternoon, "Short Time", "14:05"},
        {afternoon, "Medium Date", "05-Mar-24"},
        {afternoon, "ddddd", "05/03/2024"},
        {afternoon, "c", "05/03/2024 14:05:09"},
        {afternoon, "General Date", "05/03/2024 14:05:09"},
        {morning, "yyyymmdd HH:MM:SS", "20241231 09:07:03"},
        {morning, "ww", "53"},
        {midnight, "h:nn AM/PM", "12:00 AM"},
        {midnight, "HH:MM:SS", "00:00:00"},
        {midnight, "", "01/01/2024"},
        {afternoon, "", "05/03/2024 14:05:09"},
        // times round to the second, carrying into the next day
        {DateTime(2024, 3, 5, 23, 59, 59.6), "yyyy-mm-dd hh:nn:ss", "2024-03-06 00:00:00"},
        {DateTime(2024, 3, 5, 10, 0, 0.4), "hh:nn:ss", "10:00:00"},
        // before 1899-12-30 the fraction is still the time of day
        {Date{-1.25}, "yyyy-mm-dd hh:nn", "1899-12-29 06:00"},
        // a date under a numeric pattern is its serial
        {DateSerial(2024, 3, 15), "0", "45366"},
        {Date{45366.5}, "0.00", "45366.50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Format(") + IsoDateTime(c.value) + ", \"" + c.pattern + "\")");
        // Date values go through both the Date and the Variant overload.
        EXPECT_EQ(Format(c.value, c.pattern), c.expected);
        EXPECT_EQ(Format(Variant(c.value), c.pattern), c.expected);
    }
}

// Under a date pattern a plain number is read as a serial: 45366.5 is 15 March 2024 at noon.
TEST(FormatDateTest, NumbersUnderDatePatternsAreSerials) {
    EXPECT_EQ(Format(45366.5, "dd/mm/yyyy hh:nn"), "15/03/2024 12:00");
    EXPECT_EQ(Format(Variant(45366), "yyyymmdd"), "20240315");
}

// Null and empty Variants format as "" whatever the pattern. True is -1 under a numeric pattern
// and "True" with none. Text that reads as a number, spaces and group commas included, is
// formatted as that number. Other text is returned as it is, and "1.50" stays "1.50" with no
// pattern. Date text is parsed only under a date pattern.
TEST(FormatVariantTest, EachKindOfValue) {
    const struct {
        Variant value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {Variant(Null), "0.000", ""},
        {Variant(), "#0.000", ""},
        {Variant(Null), "dd/mm/yyyy", ""},
        {Variant(), "", ""},
        {Variant(42), "0.000", "42.000"},
        {Variant(123456789012345678LL), "#,##0", "123,456,789,012,345,678"},
        {Variant(-7), "#0.00", "-7.00"},
        {Variant(true), "0", "-1"},
        {Variant(false), "0.0", "0.0"},
        {Variant(true), "", "True"},
        // numeric text formats as its number
        {Variant("12.5"), "0.000", "12.500"},
        {Variant(" 3 "), "#0.00", "3.00"},
        {Variant("1,234.5"), "###,###,##0.000#####", "1,234.500"},
        {Variant("-0.5"), "#0.00", "-0.50"},
        // other text comes back unchanged
        {Variant("abc"), "0.000", "abc"},
        {Variant(""), "0.000", ""},
        {Variant("1.50"), "", "1.50"},
        // date text under a date pattern
        {Variant("15/03/2024"), "yyyy/mm/dd", "2024/03/15"},
        {Variant("2024-03-15 14:05:09.000"), "yyyymmdd", "20240315"},
        {Variant("2024-03-15 14:05:09.000"), "HH:MM:SS", "14:05:09"},
        {Variant("not a date"), "yyyymmdd", "not a date"},
    };
    for (const auto& c : cases) {
        // toString gives the label, so text values and their patterns both show in a failure.
        SCOPED_TRACE("Format(\"" + c.value.toString() + "\", \"" + c.pattern + "\")");
        EXPECT_EQ(Format(c.value, c.pattern), c.expected);
    }
}

}  // namespace
}  // namespace vb
