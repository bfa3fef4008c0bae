// Serial dates: construction, calendar fields, DateAdd, parsing, the stored
// form "yyyy-mm-dd hh:mm:ss.fff" and the short date form.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/vb/Runtime.h"
#include "tests/vb/ErrorNumber.h"

namespace vb {
namespace {

using test::errorNumber;

// DateSerial turns a year, month and day into whole days counted from 1899-12-30, which is serial
// 0. Out-of-range months and days roll into the next or previous month and year instead of
// failing. For example, {2024, 13, 1} is 2025-01-01, which is 45292 (2024-01-01) plus the 366 days
// of leap year 2024, giving 45658. The cases {1900, 1, 1} = 2 and {1900, 3, 1} = 61 fix that 1900
// has no 29 February: 2 + 31 + 28 = 61.
TEST(DateSerialTest, SerialsAndNormalisation) {
    const struct {
        int year, month, day;
        double serial;
    } cases[] = {
        {1899, 12, 30, 0},     {1899, 12, 29, -1},    {1900, 1, 1, 2},      {1900, 3, 1, 61},
        {2000, 2, 29, 36585},  {2024, 1, 1, 45292},   {2024, 3, 15, 45366}, {9999, 12, 31, 2958465},
        {2024, 13, 1, 45658},  // month 13 is January of the next year
        {2024, 3, 0, 45351},   // day 0 is the last day of the month before
        {2024, 0, 1, 45261},   // month 0 is December of the year before
        {2024, 1, 32, 45323},
        {24, 1, 1, 45292},     // two-digit years: 0-29 are 2000-2029
        {99, 1, 1, 36161},     // 30-99 are 1930-1999
    };
    for (const auto& c : cases) {
        // Labels each case, so a failing expectation names the date it came from.
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        // Whole dates are expected to give whole serials, compared as doubles.
        EXPECT_DOUBLE_EQ(DateSerial(c.year, c.month, c.day).serial, c.serial);
    }
}

// Steps through serials from before 1800 to after 2200 and splits each into year, month and day.
// Feeding those fields back into DateSerial must give the same serial. ASSERT ends the test at the
// first mismatch instead of reporting thousands of them.
TEST(DateSerialTest, CalendarRoundTripOverFourCenturies) {
    // Every 13th day from 1800 to 2200 comes back with its own fields.
    for (double serial = -36522; serial < 110000; serial += 13) {
        const Date d{serial};
        // The stored form is streamed only on failure, to show which date broke.
        ASSERT_DOUBLE_EQ(DateSerial(Year(d), Month(d), Day(d)).serial, serial) << IsoDateTime(d);
    }
}

TEST(DateFieldsTest, FromSerials) {
    const struct {
        double serial;
        int year, month, day, hour, minute, second;
    } cases[] = {
        {0, 1899, 12, 30, 0, 0, 0},
        {2, 1900, 1, 1, 0, 0, 0},
        {45366.5, 2024, 3, 15, 12, 0, 0},
        {DateTime(2024, 3, 15, 14, 5, 9).serial, 2024, 3, 15, 14, 5, 9},
        {TimeSerial(23, 59, 59).serial, 1899, 12, 30, 23, 59, 59},
        // before day 0 the integer part is the day, the fraction the time
        {-1.25, 1899, 12, 29, 6, 0, 0},
        {-0.5, 1899, 12, 30, 12, 0, 0},
        {-600000.75, 257, 4, 2, 18, 0, 0},
        // a time within half a second of midnight is the next day
        {45366.99999999, 2024, 3, 16, 0, 0, 0},
        {2958465, 9999, 12, 31, 0, 0, 0},
        {TimeSerial(25, 0, 0).serial, 1899, 12, 31, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.serial));
        const Date d{c.serial};
        // All six fields are checked per case, so a carry from the rounded time must reach the
        // year, month and day as well.
        EXPECT_EQ(Year(d), c.year);
        EXPECT_EQ(Month(d), c.month);
        EXPECT_EQ(Day(d), c.day);
        EXPECT_EQ(Hour(d), c.hour);
        EXPECT_EQ(Minute(d), c.minute);
        EXPECT_EQ(Second(d), c.second);
    }
}

// Both DateSerial and the field readers raise kErrOverflow outside the years -32767 to 32767. For
// example, 12 * 40000 months adds 40000 years, and 5e7 days is roughly 137000 years past 1899.
// DateAdd of 40000 years to 2024 would reach year 42024.
TEST(DateFieldsTest, BeyondTheCalendarsYearsIsAnOverflow) {
    // The calendar keeps the years -32767 to 32767.
    const Date last = DateSerial(32767, 12, 31);
    EXPECT_EQ(Year(last), 32767);
    EXPECT_EQ(Day(last), 31);
    EXPECT_EQ(Year(DateSerial(-32767, 1, 1)), -32767);
    // errorNumber runs the lambda and returns the runtime error number it raised, or 0 if it
    // returned normally.
    EXPECT_EQ(errorNumber([] { DateSerial(32768, 1, 1); }), kErrOverflow);
    EXPECT_EQ(errorNumber([] { DateSerial(2024, 12 * 40000, 1); }), kErrOverflow);
    // One day past 32767-12-31 is already out of range for Year.
    EXPECT_EQ(errorNumber([&] { Year(Date{last.serial + 1}); }), kErrOverflow);
    EXPECT_EQ(errorNumber([] { Year(Date{5e7}); }), kErrOverflow);
    EXPECT_EQ(errorNumber([] { Month(Date{-2e7}); }), kErrOverflow);
    EXPECT_EQ(errorNumber([] { DateAdd("yyyy", 40000, DateSerial(2024, 1, 1)); }), kErrOverflow);
}

// DateValue keeps only the day part. -1.25 gives -1 because the day part of a negative serial is
// its integer part truncated toward zero. 45366.999999999 gives 45367 because the time rounds up
// to the next midnight first.
TEST(DateFieldsTest, DateValueDropsTheTime) {
    EXPECT_DOUBLE_EQ(DateValue(Date{45366.75}).serial, 45366);
    EXPECT_DOUBLE_EQ(DateValue(Date{-1.25}).serial, -1);
    EXPECT_DOUBLE_EQ(DateValue(Date{45366.999999999}).serial, 45367);
}

// Each case is compared in the stored form, so time parts and month-end clamping are visible. "y"
// adds days, like "d", and "ww" adds weeks. "q" adds three months: 30 November plus one quarter is
// 28 February 2025, clamped. Intervals are matched without regard to case, so "M" works like "m".
TEST(DateAddTest, Intervals) {
    const struct {
        const char* interval;
        double number;
        Date from;
        const char* expected;
    } cases[] = {
        {"d", 1, DateSerial(2024, 2, 28), "2024-02-29 00:00:00.000"},
        {"d", -1, DateSerial(2024, 3, 1), "2024-02-29 00:00:00.000"},
        {"d", 1, DateTime(2024, 3, 15, 14, 5, 9), "2024-03-16 14:05:09.000"},
        {"d", 1.5, DateSerial(2024, 3, 15), "2024-03-17 00:00:00.000"},  // 1.5 rounds to 2
        {"y", 2, DateSerial(2024, 3, 15), "2024-03-17 00:00:00.000"},
        {"ww", 2, DateSerial(2024, 3, 15), "2024-03-29 00:00:00.000"},
        {"m", 1, DateSerial(2024, 1, 31), "2024-02-29 00:00:00.000"},   // clamped to the month's end
        {"m", -1, DateSerial(2024, 3, 31), "2024-02-29 00:00:00.000"},
        {"m", 12, DateSerial(2023, 5, 10), "2024-05-10 00:00:00.000"},
        {"M", -13, DateSerial(2024, 1, 15), "2022-12-15 00:00:00.000"},
        {"q", 1, DateSerial(2024, 11, 30), "2025-02-28 00:00:00.000"},
        {"yyyy", 1, DateSerial(2024, 2, 29), "2025-02-28 00:00:00.000"},
        {"yyyy", -1, DateTime(2024, 6, 1, 8, 0, 0), "2023-06-01 08:00:00.000"},
        {"h", 25, DateSerial(2024, 3, 15), "2024-03-16 01:00:00.000"},
        {"n", -1, DateSerial(2024, 3, 15), "2024-03-14 23:59:00.000"},
        {"s", 1, DateTime(2024, 12, 31, 23, 59, 59), "2025-01-01 00:00:00.000"},
        {"d", -1, Date{0.25}, "1899-12-29 06:00:00.000"},
        {"h", -12, Date{0.25}, "1899-12-29 18:00:00.000"},
    };
    for (const auto& c : cases) {
        // The label rebuilds the call, so a failure shows the interval, number and starting date.
        SCOPED_TRACE(std::string("DateAdd(\"") + c.interval + "\", " + std::to_string(c.number) + ", " +
                     IsoDateTime(c.from) + ")");
        EXPECT_EQ(IsoDateTime(DateAdd(c.interval, c.number, c.from)), c.expected);
    }
    // DateAdd works on the calendar fields, not on the raw serial. Plain 0.25 - 1 would be -0.75,
    // which reads as 1899-12-30 18:00. The expected -1.25 encodes 1899-12-29 06:00.
    EXPECT_DOUBLE_EQ(DateAdd("d", -1, Date{0.25}).serial, -1.25);
    // An interval name that is not recognised raises kErrInvalidCall.
    EXPECT_EQ(errorNumber([] { DateAdd("x", 1, Date{}); }), kErrInvalidCall);
}

// Both TryParseDate and ParseDate must give the same stored form for each accepted text. Texts
// with the year last are read day first, so "5/3/2024" is 5 March. Fractions of a second round to
// the millisecond, so ".9996" at 23:59:59 carries into the next day. A time with no date falls on
// day 0. "12:30 am" maps hour 12 to 00.
TEST(ParseDateTest, AcceptedForms) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"2024-03-15", "2024-03-15 00:00:00.000"},
        {"2024-03-15 14:05:09", "2024-03-15 14:05:09.000"},
        {"2024-03-15 14:05:09.123", "2024-03-15 14:05:09.123"},
        {"2024-03-15T14:05:09.5", "2024-03-15 14:05:09.500"},
        {"2024-03-15 14:05", "2024-03-15 14:05:00.000"},
        {"2024-03-15 23:59:59.9996", "2024-03-16 00:00:00.000"},
        {"20240315", "2024-03-15 00:00:00.000"},
        {"2024/03/15", "2024-03-15 00:00:00.000"},
        {"15/03/2024", "2024-03-15 00:00:00.000"},
        {"5/3/2024", "2024-03-05 00:00:00.000"},
        {"15/03/2024 14:05:09", "2024-03-15 14:05:09.000"},
        {"15-03-2024", "2024-03-15 00:00:00.000"},
        {"15-Mar-2024", "2024-03-15 00:00:00.000"},
        {"15-march-2024", "2024-03-15 00:00:00.000"},
        {"15/03/24", "2024-03-15 00:00:00.000"},
        {"29/02/2024", "2024-02-29 00:00:00.000"},
        {" 2024-03-15 ", "2024-03-15 00:00:00.000"},
        {"14:05:09", "1899-12-30 14:05:09.000"},
        {"2:05 PM", "1899-12-30 14:05:00.000"},
        {"12:30 am", "1899-12-30 00:30:00.000"},
        {"1899-12-29 06:00:00", "1899-12-29 06:00:00.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Date d;
        // ASSERT stops this case before the comparisons if parsing failed.
        ASSERT_TRUE(TryParseDate(c.text, d));
        EXPECT_EQ(IsoDateTime(d), c.expected);
        EXPECT_EQ(IsoDateTime(ParseDate(c.text)), c.expected);
    }
}

// Trailing text, impossible calendar days and out-of-range hours or minutes are all refused. So is
// an hour above 12 with AM/PM, a point with no digits after it, and mixed separators. For each
// one, TryParseDate returns false and ParseDate raises kErrTypeMismatch.
TEST(ParseDateTest, RefusedTexts) {
    const char* const cases[] = {
        "",           "abc",          "2024-13-01",          "2024-02-30",       "31/04/2024",
        "2023-02-29", "29/02/2023",   "2024-03-15 24:00:00", "2024-03-15 12:60", "20241315",
        "2024-03-15x", "15/03",       "12:00 PMX",           "13:00 PM",         "2024-03-15 14:05:09.",
        "2024/03-15", "15/Foo/2024",  "12345",               "0099-01-01",       "15/03/2024 1",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Seeded with 123.0, so the check below shows that a failed parse leaves the output alone.
        Date d{123.0};
        EXPECT_FALSE(TryParseDate(text, d));
        EXPECT_DOUBLE_EQ(d.serial, 123.0);  // untouched on failure
        EXPECT_EQ(errorNumber([&] { ParseDate(text); }), kErrTypeMismatch);
    }
}

// The stored form rounds to the nearest millisecond, so 9.1234 s gives .123 and 9.1236 s gives
// .124. A rounded-up 59.9996 s carries into the next minute, and at 23:59 on 31 December into the
// next year. The result matches whether the value comes from DateTime or from a serial built by
// hand.
TEST(IsoDateTimeTest, StoredForm) {
    const struct {
        Date value;
        const char* expected;
    } cases[] = {
        {Date{0}, "1899-12-30 00:00:00.000"},
        {Date{2}, "1900-01-01 00:00:00.000"},
        {Date{-1.25}, "1899-12-29 06:00:00.000"},
        {DateTime(2024, 3, 15, 14, 5, 9.1234), "2024-03-15 14:05:09.123"},
        {DateTime(2024, 3, 15, 14, 5, 9.1236), "2024-03-15 14:05:09.124"},
        {DateTime(2024, 3, 15, 14, 5, 59.9996), "2024-03-15 14:06:00.000"},
        {DateTime(2024, 12, 31, 23, 59, 59.9996), "2025-01-01 00:00:00.000"},
        {Date{45366 + (14 * 3600 + 5 * 60 + 9.1236) / 86400}, "2024-03-15 14:05:09.124"},
        {Date{45366.9999999999}, "2024-03-16 00:00:00.000"},
        {DateSerial(9999, 12, 31), "9999-12-31 00:00:00.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value.serial));
        EXPECT_EQ(IsoDateTime(c.value), c.expected);
    }
}

// For four days on both sides of day 0, each sampled millisecond must print exactly. The printed
// form must then parse back to itself.
TEST(IsoDateTimeTest, EveryMillisecondSurvivesTheRoundTrip) {
    // Milliseconds across a whole day, on dates both sides of day 0.
    for (double day : {45366.0, 2.0, -1.0, 2958465.0}) {
        // The integer stride 86399999 / 997 is 86659 ms, giving about a thousand samples across
        // the day.
        for (int ms = 0; ms < 86'400'000; ms += 86'399'999 / 997) {
            // Each sample is paired with 23:59:59.999, the last millisecond, where a rounding
            // error would carry into the next day.
            for (int edge : {ms, 86'399'999}) {
                // Splits the millisecond count into fields: for example, 86399999 gives 23, 59, 59
                // and 999.
                const int h = edge / 3'600'000, n = edge / 60'000 % 60, s = edge / 1000 % 60, f = edge % 1000;
                const double time = edge / 86'400'000.0;
                // On a negative day the time is subtracted, because there the fraction's magnitude
                // is the time of day.
                const Date d{day >= 0 ? day + time : day - time};
                const std::string iso = IsoDateTime(d);
                char expected[32];
                std::snprintf(expected, sizeof expected, "%02d:%02d:%02d.%03d", h, n, s, f);
                // substr(11) skips the ten-character date and the space, leaving "hh:mm:ss.fff".
                ASSERT_EQ(iso.substr(11), expected) << iso;
                ASSERT_EQ(IsoDateTime(ParseDate(iso)), iso);
            }
        }
    }
}

// ShortDate gives day/month/year with zero padding and drops the time. Its output parses back to
// the same serial.
TEST(ShortDateTest, DayMonthYear) {
    EXPECT_EQ(ShortDate(DateSerial(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(ShortDate(DateTime(2024, 3, 5, 14, 5, 9)), "05/03/2024");
    EXPECT_EQ(ShortDate(Date{0}), "30/12/1899");
    EXPECT_DOUBLE_EQ(ParseDate(ShortDate(Date{45366})).serial, 45366);
}

// CDate passes Date values through, parses text and takes numbers as serials. An empty Variant
// gives serial 0. Null and text that won't parse raise kErrTypeMismatch.
TEST(CDateTest, FromEachKindOfValue) {
    const struct {
        Variant value;
        double serial;
        long error;
    } cases[] = {
        {Variant(Date{45366.5}), 45366.5, 0},
        {Variant("15/03/2024"), 45366, 0},
        {Variant("2024-03-15 12:00:00.000"), 45366.5, 0},
        {Variant(45366.5), 45366.5, 0},
        {Variant(45366), 45366, 0},
        {Variant(), 0, 0},
        {Variant(Null), 0, kErrTypeMismatch},
        {Variant("abc"), 0, kErrTypeMismatch},
        {Variant(""), 0, kErrTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toString());
        Date d;
        // d is set inside the lambda by reference, so its serial is checked only when no error was
        // raised.
        EXPECT_EQ(errorNumber([&] { d = CDate(c.value); }), c.error);
        if (c.error == 0) {
            EXPECT_DOUBLE_EQ(d.serial, c.serial);
        }
    }
}

TEST(TimeSerialTest, FractionOfADay) {
    EXPECT_DOUBLE_EQ(TimeSerial(12, 0, 0).serial, 0.5);
    EXPECT_DOUBLE_EQ(TimeSerial(6, 0, 0).serial, 0.25);
    EXPECT_DOUBLE_EQ(TimeSerial(0, 90, 0).serial, 1.5 / 24);
    // In "HH:MM:SS", the "MM" after the hours is read as minutes, not months.
    EXPECT_EQ(Format(TimeSerial(14, 5, 9), "HH:MM:SS"), "14:05:09");
}

}  // namespace
}  // namespace vb
