/*
 * Converts between the date serial and calendar fields at millisecond precision. The serial's
 * whole part counts days from 1899-12-30 and its fraction is the time of day. Both directions move
 * the day count onto the 1970-based day numbers of vb::calendar by adding or subtracting
 * kSerialEpochFromUnix.
 */
#include "platform/db/odbc/Timestamp.h"

#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/vb/Calendar.h"

namespace db::odbc {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Day 0 of the date serial as a day count from 1970-01-01.
constexpr std::int64_t kSerialEpochFromUnix =
    std::chrono::sys_days{std::chrono::year{1899} / std::chrono::December / 30}.time_since_epoch().count();

}  // namespace

Timestamp toTimestamp(vb::Date date) {
    const double serial = date.serial;
    auto day = static_cast<std::int64_t>(std::trunc(serial));
    // The fraction is taken as positive, so a serial of -1.25 gives day -1 at 06:00.
    auto ms = static_cast<std::int64_t>(std::llround(std::fabs(serial - std::trunc(serial)) * kMsPerDay));
    if (ms >= kMsPerDay) {  // 23:59:59.9996 rounds up into the next day
        ms -= kMsPerDay;
        ++day;
    }
    Timestamp ts;
    // dateOf takes a count of days from 1970-01-01, hence the epoch shift.
    const std::chrono::year_month_day civil = vb::calendar::dateOf(day + kSerialEpochFromUnix);
    ts.year = static_cast<int>(civil.year());
    ts.month = static_cast<int>(static_cast<unsigned>(civil.month()));
    ts.day = static_cast<int>(static_cast<unsigned>(civil.day()));
    ts.hour = static_cast<int>(ms / 3'600'000);
    ts.minute = static_cast<int>(ms / 60'000 % 60);
    ts.second = static_cast<int>(ms / 1'000 % 60);
    ts.millisecond = static_cast<int>(ms % 1'000);
    return ts;
}

vb::Date fromTimestamp(const Timestamp& ts) {
    const std::int64_t day =
        vb::calendar::daysOf(ts.year, static_cast<unsigned>(ts.month), ts.day) - kSerialEpochFromUnix;
    const std::int64_t ms =
        ((static_cast<std::int64_t>(ts.hour) * 60 + ts.minute) * 60 + ts.second) * 1'000 + ts.millisecond;
    const double time = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
    const auto whole = static_cast<double>(day);
    // A negative day subtracts the time, so day -1 at 06:00 gives -1.25 again, the same reading
    // toTimestamp applies.
    return vb::Date{day < 0 ? whole - time : whole + time};
}

}  // namespace db::odbc
