/*
 * Checks the conversions between vb::Date serials and Timestamp calendar fields in both
 * directions. A serial counts days from 1899-12-30, with the time of day as a fraction. The tests
 * cover known dates, including the 1900 and 2000 leap cases and negative serials. They also cover
 * millisecond round trips, agreement with the runtime's own date functions, and rounding to the
 * nearest millisecond with its carry into the next day.
 */
#include "platform/db/odbc/Timestamp.h"

#include <gtest/gtest.h>

#include "platform/vb/Runtime.h"

namespace {

using db::odbc::fromTimestamp;
using db::odbc::Timestamp;
using db::odbc::toTimestamp;

struct DateCase {
    double serial;
    Timestamp fields;
};

// Serials as the legacy runtime gives them (CDbl of the date).
const DateCase kDates[] = {
    {0.0, {1899, 12, 30, 0, 0, 0, 0}},
    {1.0, {1899, 12, 31, 0, 0, 0, 0}},
    {2.0, {1900, 1, 1, 0, 0, 0, 0}},             // SQL Server's day 0
    {61.0, {1900, 3, 1, 0, 0, 0, 0}},            // no 29 February 1900
    {36526.0, {2000, 1, 1, 0, 0, 0, 0}},
    {36585.0, {2000, 2, 29, 0, 0, 0, 0}},         // leap day of a 400-year
    {45000.5, {2023, 3, 15, 12, 0, 0, 0}},
    {45366.25, {2024, 3, 15, 6, 0, 0, 0}},
    {2958465.0, {9999, 12, 31, 0, 0, 0, 0}},
    {-1.25, {1899, 12, 29, 6, 0, 0, 0}},          // negative: day -1, a quarter into it
    {-36522.0, {1800, 1, 1, 0, 0, 0, 0}},
};

TEST(Timestamp, CalendarFieldsOfKnownSerials) {
    for (const DateCase& c : kDates) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(toTimestamp(vb::Date{c.serial}), c.fields);
        EXPECT_DOUBLE_EQ(fromTimestamp(c.fields).serial, c.serial);
    }
}

// Converting fields to a serial and back must return the same fields. This includes 997 ms just
// before midnight, and times on days with a negative serial.
TEST(Timestamp, TimeOfDayRoundTripsToTheMillisecond) {
    const Timestamp times[] = {
        {2024, 3, 15, 13, 45, 30, 250},
        {2024, 3, 15, 23, 59, 59, 997},
        {2024, 3, 15, 0, 0, 0, 3},
        {1899, 12, 30, 8, 30, 0, 0},
        {1899, 12, 29, 18, 0, 0, 500},
    };
    for (const Timestamp& t : times) {
        SCOPED_TRACE(testing::Message() << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":"
                                        << t.minute << ":" << t.second << "." << t.millisecond);
        EXPECT_EQ(toTimestamp(fromTimestamp(t)), t);
    }
}

// Dates read from the database must equal the ones the module builds itself.
TEST(Timestamp, AgreesWithTheRuntimesDates) {
    const Timestamp stamps[] = {
        {2024, 3, 15, 13, 45, 30, 0},
        {2000, 2, 29, 0, 0, 0, 0},
        {1900, 1, 1, 23, 59, 59, 0},
        {2023, 12, 31, 6, 30, 0, 0},
    };
    for (const Timestamp& t : stamps) {
        SCOPED_TRACE(testing::Message() << t.year << "-" << t.month << "-" << t.day);
        // vb::DateTime takes only whole seconds, so these stamps carry 0 milliseconds.
        const vb::Date runtime = vb::DateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
        EXPECT_EQ(fromTimestamp(t), runtime);
        const Timestamp back = toTimestamp(runtime);
        EXPECT_EQ(back.year, vb::Year(runtime));
        EXPECT_EQ(back.month, vb::Month(runtime));
        EXPECT_EQ(back.day, vb::Day(runtime));
        EXPECT_EQ(back.hour, vb::Hour(runtime));
        EXPECT_EQ(back.minute, vb::Minute(runtime));
        EXPECT_EQ(back.second, vb::Second(runtime));
    }
    // A date with midnight time must equal DateSerial's whole-day serial.
    EXPECT_EQ(fromTimestamp({2024, 3, 15, 0, 0, 0, 0}), vb::DateSerial(2024, 3, 15));
}

TEST(Timestamp, RoundsToTheNearestMillisecond) {
    const double day = 45366.0;
    // One millisecond as a fraction of a day: 1/86,400,000.
    const double ms = 1.0 / 86'400'000.0;
    // 1234.4 ms past midnight is second 1 plus 234.4 ms, which rounds to 234. 1234.6 ms rounds to
    // 235.
    EXPECT_EQ(toTimestamp(vb::Date{day + 1234.4 * ms}).millisecond, 234);
    EXPECT_EQ(toTimestamp(vb::Date{day + 1234.6 * ms}).millisecond, 235);
    // The last half millisecond of a day belongs to midnight of the next.
    EXPECT_EQ(toTimestamp(vb::Date{day + 1.0 - 0.2 * ms}), (Timestamp{2024, 3, 16, 0, 0, 0, 0}));
}

}  // namespace
