#pragma once
// Calendar days through C++20 <chrono>: day counts from 1970-01-01
// (std::chrono::sys_days) and the proleptic Gregorian dates they fall on.
// <chrono> keeps the years -32767 to 32767; the runtime's dates and both
// databases' stay well inside.

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace vb::calendar {

/// The first and last day <chrono> keeps, as day counts from 1970-01-01.
inline constexpr std::int64_t kFirstDay =
    std::chrono::sys_days{std::chrono::year::min() / std::chrono::January / 1}.time_since_epoch().count();
inline constexpr std::int64_t kLastDay =
    std::chrono::sys_days{std::chrono::year::max() / std::chrono::December / 31}.time_since_epoch().count();

/// The date a day count falls on. A count beyond the days <chrono> keeps
/// gives its first or last day, so that a check of the year refuses it.
inline std::chrono::year_month_day dateOf(std::int64_t days) {
    return std::chrono::year_month_day{
        std::chrono::sys_days{std::chrono::days{std::clamp(days, kFirstDay, kLastDay)}}};
}

/// The day count of a date (year within -32767 to 32767, month 1-12); a day
/// outside the month counts on from its first day (2024-02-30 is 2024-03-01,
/// day 0 the last day of the month before).
inline std::int64_t daysOf(int year, unsigned month, std::int64_t day) {
    const std::chrono::sys_days first{std::chrono::year{year} / std::chrono::month{month} / 1};
    return first.time_since_epoch().count() + day - 1;
}

/// Days in the month (month 1-12).
inline int daysInMonth(int year, unsigned month) {
    return static_cast<int>(
        static_cast<unsigned>((std::chrono::year{year} / std::chrono::month{month} / std::chrono::last).day()));
}

}  // namespace vb::calendar
