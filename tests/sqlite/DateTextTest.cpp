// Reading date literals and SQL Server's date arithmetic.

#include <gtest/gtest.h>

#include "platform/db/sqlite/DateText.h"

namespace db::sqlite {
namespace {

// Round-trips the text through the canonical formatter, so each expectation is either the stored
// form or "invalid" when parsing yields no value.
std::string parsed(const char* text) {
    auto ms = parseDateText(text);
    return ms ? formatDateText(*ms) : "invalid";
}

// Dereferences the parse result unchecked, so callers must pass text that parses.
Millis ms(const char* text) { return *parseDateText(text); }

TEST(DateText, ReadsTheLiteralForms) {
    // The cases show that slash dates read day first (11/12/2026 is 11 December), that a time
    // alone takes the date 1900-01-01, that 1752 is before the accepted range, and that 24:00, 30
    // February and a six-digit date are rejected.
    struct Case {
        const char* text;
        const char* stored;
    } cases[] = {
        {"20261211", "2026-12-11 00:00:00.000"},
        {"19000101", "1900-01-01 00:00:00.000"},
        {"2026/12/11", "2026-12-11 00:00:00.000"},
        {"2026-12-11", "2026-12-11 00:00:00.000"},
        {"2026-12-11 10:05:06.789", "2026-12-11 10:05:06.789"},
        {"2026-12-11T10:05:06", "2026-12-11 10:05:06.000"},
        {" 2026/1/2 ", "2026-01-02 00:00:00.000"},
        {"11/12/2026", "2026-12-11 00:00:00.000"},
        {"20261211 23:59", "2026-12-11 23:59:00.000"},
        {"Dec 11 2026 10:00AM", "2026-12-11 10:00:00.000"},
        {"Dec 11 2026 12:30PM", "2026-12-11 12:30:00.000"},
        {"Jan  1 2026 12:00AM", "2026-01-01 00:00:00.000"},
        {"11 Dec 2026", "2026-12-11 00:00:00.000"},
        {"10:30", "1900-01-01 10:30:00.000"},
        {"2026-12-11 10:05:06.5", "2026-12-11 10:05:06.500"},
        {"20260230", "invalid"},
        {"2026-13-01", "invalid"},
        {"abc", "invalid"},
        {"", "invalid"},
        {"17520101", "invalid"},
        {"2026-12-11 24:00", "invalid"},
        {"202612", "invalid"},
    };
    for (const auto& c : cases) EXPECT_EQ(parsed(c.text), c.stored) << c.text;
}

TEST(DateText, SerialsOfTheLegacyRuntime) {
    EXPECT_DOUBLE_EQ(toSerial(0).serial, 2.0);  // day 0 is 1900-01-01
    EXPECT_EQ(formatDateText(fromSerial(vb::Date{2.5})), "1900-01-01 12:00:00.000");
    // Since serial 2.0 is 1900-01-01, serial 0 is 1899-12-30; -1.25 lands on 1899-12-29 at 06:00,
    // so the fraction of a negative serial counts forward from that day's midnight, not back.
    EXPECT_EQ(formatDateText(fromSerial(vb::Date{-1.25})), "1899-12-29 06:00:00.000");
    EXPECT_DOUBLE_EQ(toSerial(fromSerial(vb::Date{-1.25})).serial, -1.25);
    const Millis m = ms("2026-12-11 10:05:06.789");
    // A millisecond value must come back unchanged after conversion to a serial and back.
    EXPECT_EQ(fromSerial(toSerial(m)), m);
}

// The cases count crossed unit boundaries, not elapsed time: 03:59 to 04:01 crosses one hour mark,
// while 04:00 to 04:59 crosses none; a Saturday-to-Sunday step is one week, so weeks start on
// Sunday.
TEST(DateText, DateDiffCountsBoundaries) {
    struct Case {
        const char* part;
        const char* a;
        const char* b;
        std::int64_t diff;
    } cases[] = {
        {"hh", "2026-12-11 03:59", "2026-12-11 04:01", 1},
        {"hh", "2026-12-11 04:00", "2026-12-11 04:59", 0},
        {"mi", "2026-12-11 04:00:59", "2026-12-11 04:01:00", 1},
        {"dd", "2026-12-10 23:59", "2026-12-11 00:00", 1},
        {"dd", "2026-12-11 00:00", "2026-12-10 23:59", -1},
        {"dd", "1900-01-01", "2026-12-11 15:00", 46365},
        {"yy", "2026-12-31", "2027-01-01", 1},
        {"mm", "2026-01-31", "2026-02-01", 1},
        {"wk", "2026-12-12", "2026-12-13", 1},  // Saturday to Sunday
        {"wk", "2026-12-13", "2026-12-19", 0},
        {"ss", "2026-12-11 10:00:00.999", "2026-12-11 10:00:01.000", 1},
        {"hour", "2026-12-11 11:00", "2026-12-10 10:00", -25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dateDiff(*parseDatePart(c.part), ms(c.a), ms(c.b)), c.diff) << c.part << " " << c.a << " " << c.b;
}

// Month and year steps clamp to the last day of the target month: 31 January plus one month is 28
// February, and 29 February plus one year is 28 February 2025.
TEST(DateText, DateAddClampsToTheMonth) {
    struct Case {
        const char* part;
        std::int64_t n;
        const char* d;
        const char* result;
    } cases[] = {
        {"dd", 1, "2026-12-31 10:00", "2027-01-01 10:00:00.000"},
        {"dd", -46365, "2026-12-11 10:00", "1900-01-01 10:00:00.000"},
        {"mm", 1, "2026-01-31", "2026-02-28 00:00:00.000"},
        {"yy", 1, "2024-02-29", "2025-02-28 00:00:00.000"},
        {"hh", 25, "2026-12-11", "2026-12-12 01:00:00.000"},
        {"mi", -1, "2026-12-11", "2026-12-10 23:59:00.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDateText(*dateAdd(*parseDatePart(c.part), c.n, ms(c.d))), c.result) << c.part << c.n;
    // 2026 plus 9000 years is beyond the supported range, so the add yields no value instead of a
    // date.
    EXPECT_FALSE(dateAdd(DatePart::Year, 9000, ms("2026-01-01")).has_value());
}

TEST(DateText, DatePartsAndStyles) {
    const Millis d = ms("2026-12-11 09:05:07.120");  // a Friday
    EXPECT_EQ(datePart(DatePart::Year, d), 2026);
    // Weekday counts from Sunday as 1, so Friday is 6; day of year is 334 days through November
    // plus 11, giving 345.
    EXPECT_EQ(datePart(DatePart::Weekday, d), 6);
    EXPECT_EQ(datePart(DatePart::DayOfYear, d), 345);
    struct Case {
        int style;
        const char* text;
    } cases[] = {
        {0, "Dec 11 2026  9:05AM"}, {103, "11/12/2026"}, {112, "20261211"}, {111, "2026/12/11"},
        {108, "09:05:07"},          {120, "2026-12-11 09:05:07"}, {121, "2026-12-11 09:05:07.120"},
        {101, "12/11/2026"},        {106, "11 Dec 2026"},
    };
    // Style 0 pads a one-digit hour with a space ("  9:05AM"), and style 103 puts the day first.
    for (const auto& c : cases) EXPECT_EQ(formatDateStyle(d, c.style), c.text) << c.style;
    // An unknown style number yields no value, and an unknown date part name does too.
    EXPECT_FALSE(formatDateStyle(d, 999).has_value());
    EXPECT_FALSE(parseDatePart("fortnight").has_value());
}

}  // namespace
}  // namespace db::sqlite
