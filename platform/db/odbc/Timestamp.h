#pragma once
// Calendar fields of a vb::Date, for the ODBC date/time structures. SQL
// Server's datetime keeps milliseconds (to 1/300 s), so that is the precision
// carried both ways.

#include "platform/vb/Variant.h"

namespace db::odbc {

struct Timestamp {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    friend bool operator==(const Timestamp&, const Timestamp&) = default;
};

/// The calendar fields of a date, rounded to the millisecond. A negative
/// serial keeps the legacy meaning: its whole part is the day, its fraction
/// (taken as positive) the time of that day.
Timestamp toTimestamp(vb::Date date);
/// The date serial of calendar fields (the inverse of toTimestamp).
vb::Date fromTimestamp(const Timestamp& ts);

}  // namespace db::odbc
