#include "platform/db/odbc/Timestamp.h"

#include <cmath>
#include <cstdint>

namespace db::odbc {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// Day 0 of the date serial, 1899-12-30, counted from 1970-01-01.
constexpr std::int64_t kSerialEpochFromUnix = -25'569;

// Proleptic Gregorian day numbers (H. Hinnant's civil-date algorithms).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

}  // namespace

Timestamp toTimestamp(vb::Date date) {
    const double serial = date.serial;
    auto day = static_cast<std::int64_t>(std::trunc(serial));
    auto ms = static_cast<std::int64_t>(std::llround(std::fabs(serial - std::trunc(serial)) * kMsPerDay));
    if (ms >= kMsPerDay) {  // 23:59:59.9996 rounds up into the next day
        ms -= kMsPerDay;
        ++day;
    }
    Timestamp ts;
    civilFromDays(day + kSerialEpochFromUnix, ts.year, ts.month, ts.day);
    ts.hour = static_cast<int>(ms / 3'600'000);
    ts.minute = static_cast<int>(ms / 60'000 % 60);
    ts.second = static_cast<int>(ms / 1'000 % 60);
    ts.millisecond = static_cast<int>(ms % 1'000);
    return ts;
}

vb::Date fromTimestamp(const Timestamp& ts) {
    const std::int64_t day =
        daysFromCivil(ts.year, static_cast<unsigned>(ts.month), static_cast<unsigned>(ts.day)) -
        kSerialEpochFromUnix;
    const std::int64_t ms =
        ((static_cast<std::int64_t>(ts.hour) * 60 + ts.minute) * 60 + ts.second) * 1'000 + ts.millisecond;
    const double time = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
    const auto whole = static_cast<double>(day);
    return vb::Date{day < 0 ? whole - time : whole + time};
}

}  // namespace db::odbc
