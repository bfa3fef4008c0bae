// Dates are serial days since 1899-12-30 with the time of day as fraction.
// Calendar fields are taken on the proleptic Gregorian calendar of <chrono>
// (Calendar.h), years -32767 to 32767, beyond which a date is an Overflow.
// The runtime's quirk for days before 1899-12-30 is kept: the integer part is
// the day and the fraction the time, so -1.25 is 1899-12-29 06:00, not
// 1899-12-28 18:00.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <optional>

#include "platform/vb/Calendar.h"
#include "platform/vb/Internal.h"
#include "platform/vb/Runtime.h"

namespace vb {

namespace detail {

namespace {

// Integer division rounding toward negative infinity, where C++ truncates toward zero:
// floorDiv(-7, 12) is -1, not 0, so floorMod(-7, 12) is 5. The month and millisecond carries below
// depend on this for negative counts.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

// Day 0 of the serial as a day count from 1970-01-01.
constexpr std::int64_t kDay0 =
    std::chrono::sys_days{std::chrono::year{1899} / std::chrono::December / 30}.time_since_epoch().count();

[[noreturn]] void overflow() { throw RuntimeError(kErrOverflow, "Overflow"); }

}  // namespace

// Gives the serial day of a civil date. The year is checked against <chrono>'s range before it is
// narrowed to int, and a day outside the month counts on as daysOf does, so (2024, 2, 30) gives
// the serial of 2024-03-01.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    if (year < static_cast<int>(std::chrono::year::min()) || year > static_cast<int>(std::chrono::year::max()))
        overflow();
    return calendar::daysOf(static_cast<int>(year), static_cast<unsigned>(month), day) - kDay0;
}

// Splits a serial into a whole day and milliseconds of the day. The day is the truncated serial
// and the time is the magnitude of the fraction, so -1.25 gives day -1 and 21600000 ms. With
// toSecond, the time is rounded to whole seconds first. The 1e8 bound keeps the cast in range, and
// the last check raises Overflow for days beyond <chrono>'s.
void splitSerial(Date d, bool toSecond, std::int64_t& day, std::int64_t& msOfDay) {
    if (!std::isfinite(d.serial) || std::fabs(d.serial) > 1e8) overflow();
    const double whole = std::trunc(d.serial);
    const double fraction = std::fabs(d.serial - whole);
    day = static_cast<std::int64_t>(whole);
    msOfDay = toSecond ? std::llround(fraction * 86400.0) * 1000 : std::llround(fraction * kMsPerDay);
    // Rounding can reach a full day, e.g. a fraction of 0.999999999 rounds to 86400 seconds, which
    // carries to midnight of the following day count.
    if (msOfDay >= kMsPerDay) {
        msOfDay -= kMsPerDay;
        ++day;
    }
    // Beyond the years the calendar keeps (-32767 to 32767).
    if (day + kDay0 < calendar::kFirstDay || day + kDay0 > calendar::kLastDay) overflow();
}

DateParts splitDate(Date d, bool toSecond) {
    std::int64_t day = 0, ms = 0;
    splitSerial(d, toSecond, day, ms);

    DateParts p;
    // Serial days are moved by kDay0 onto <chrono>'s count from 1970-01-01.
    const std::chrono::sys_days date{std::chrono::days{day + kDay0}};
    const std::chrono::year_month_day civil{date};
    p.year = static_cast<int>(civil.year());
    p.month = static_cast<int>(static_cast<unsigned>(civil.month()));
    p.day = static_cast<int>(static_cast<unsigned>(civil.day()));
    // c_encoding numbers Sunday 0 to Saturday 6, so adding 1 gives 1 to 7.
    p.weekday = static_cast<int>(std::chrono::weekday{date}.c_encoding()) + 1;  // Sunday is 1
    p.hour = static_cast<int>(ms / 3'600'000);
    p.minute = static_cast<int>(ms / 60'000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
    return p;
}

// Builds a serial from the parts that splitSerial gives. For negative days the time is subtracted,
// so day -1 with 6 hours is -1.25, matching the split.
Date makeDate(std::int64_t day, std::int64_t msOfDay) {
    const double time = static_cast<double>(msOfDay) / static_cast<double>(kMsPerDay);
    const double whole = static_cast<double>(day);
    return Date{day >= 0 ? whole + time : whole - time};
}

}  // namespace detail

namespace {

using detail::floorDiv;
using detail::floorMod;
using detail::kMsPerDay;

// Two-digit years fall in 1930-2029, as the runtime reads them.
std::int64_t fullYear(std::int64_t year) {
    // Years outside 0-99, negative ones included, pass unchanged.
    if (year >= 0 && year <= 29) return year + 2000;
    if (year >= 30 && year <= 99) return year + 1900;
    return year;
}

// Rounds an interval count to the nearest whole number, halves to even: 2.5 gives 2, 3.5 gives 4,
// -0.5 gives 0. At the 1e12 bound, hours in milliseconds come to 3.6e18, which is still within
// int64.
std::int64_t wholeCount(double number) {
    if (!std::isfinite(number) || std::fabs(number) > 1e12) throw RuntimeError(kErrOverflow, "Overflow");
    double whole = std::floor(number);
    const double diff = number - whole;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<std::int64_t>(whole);
}

// Works on a month index year*12 + month-1 and then clamps the day to the target month's length.
// E.g. 31 January 2024 plus one month is 29 February, and January 2024 minus one month is index
// 24287, which is December 2023. The time of day is not kept here; DateAdd holds it apart.
std::int64_t addMonths(std::int64_t day, std::int64_t months) {
    const detail::DateParts p = detail::splitDate(Date{static_cast<double>(day)}, false);
    const std::int64_t total = static_cast<std::int64_t>(p.year) * 12 + (p.month - 1) + months;
    const std::int64_t year = floorDiv(total, 12);
    const int month = static_cast<int>(floorMod(total, 12)) + 1;
    const std::int64_t first = detail::daysFromCivil(year, month, 1);  // Overflow beyond the calendar
    return first + std::min(p.day, calendar::daysInMonth(static_cast<int>(year), static_cast<unsigned>(month))) - 1;
}

// ---- parsing -----------------------------------------------------------

struct Cursor {
    std::string_view s;
    std::size_t i = 0;

    bool done() const { return i >= s.size(); }
    char peek() const { return done() ? '\0' : s[i]; }
    bool take(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    /// Up to `maxDigits` digits; the count read goes to `count`.
    std::optional<int> number(int maxDigits, int* count = nullptr) {
        int value = 0, n = 0;
        // Stops after maxDigits even when more digits follow, leaving the rest to be read next;
        // leading zeros count as digits, so "05" is 5 from two digits.
        while (n < maxDigits && !done() && s[i] >= '0' && s[i] <= '9') {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (count) *count = n;
        // With no digit at all the cursor has not moved.
        if (n == 0) return std::nullopt;
        return value;
    }
};

constexpr std::array<const char*, 12> kMonthNames{"january", "february", "march",     "april",   "may",      "june",
                                                  "july",    "august",   "september", "october", "november", "december"};

// Reads the whole run of letters, so only a full month name or exactly its first three letters
// match, in any case; "janu" matches nothing.
std::optional<int> monthName(Cursor& c) {
    std::string word;
    while (!c.done() && std::isalpha(static_cast<unsigned char>(c.peek()))) {
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c.peek())));
        ++c.i;
    }
    if (word.size() < 3) return std::nullopt;
    for (std::size_t m = 0; m < kMonthNames.size(); ++m) {
        const std::string_view name = kMonthNames[m];
        if (word == name || word == name.substr(0, 3)) return static_cast<int>(m) + 1;
    }
    return std::nullopt;
}

struct CalendarDay {
    std::int64_t year;
    int month, day;
};

// "yyyymmdd", "yyyy-mm-dd", "yyyy/mm/dd", "dd/mm/yyyy", "dd-mm-yyyy",
// "dd-mmm-yyyy"; the day comes first unless the text starts with the year.
std::optional<CalendarDay> readDay(Cursor& c) {
    const std::size_t start = c.i;
    int firstDigits = 0;
    // Exactly eight digits is the compact form, e.g. 20240315 splits into 2024, 3 and 15 with no
    // separator.
    const auto first = c.number(8, &firstDigits);
    if (!first) return std::nullopt;
    if (firstDigits == 8) return CalendarDay{*first / 10000, *first / 100 % 100, *first % 100};
    const char sep = c.peek();
    // A number with no separator after it is not a date; the cursor is put back so that the text
    // can be tried as a time, e.g. "10:30".
    if (sep != '-' && sep != '/' && sep != '.') {
        c.i = start;
        return std::nullopt;
    }
    ++c.i;
    std::optional<int> second;
    // A month name is taken only after a day of one or two digits, as in 15-Mar-2024.
    if (firstDigits <= 2 && std::isalpha(static_cast<unsigned char>(c.peek()))) second = monthName(c);
    else second = c.number(2);
    // The second separator must match the first, so 15-03/2024 is refused.
    if (!second || !c.take(sep)) return std::nullopt;
    int thirdDigits = 0;
    const auto third = c.number(4, &thirdDigits);
    if (!third) return std::nullopt;
    // In the year-first form the third number is the day and may have at most two digits.
    if (firstDigits == 4) {
        if (thirdDigits > 2) return std::nullopt;
        return CalendarDay{*first, *second, *third};
    }
    // In the day-first form a three-digit year is refused, two digits go through fullYear
    // (15/03/24 is 2024-03-15), and four digits stand as written. Month and day ranges are checked
    // by parse.
    if (firstDigits > 2 || thirdDigits == 3) return std::nullopt;
    return CalendarDay{thirdDigits <= 2 ? fullYear(*third) : *third, *second, *first};
}

// "hh:mm[:ss[.fff]]" with an optional AM/PM; milliseconds of the day.
std::optional<std::int64_t> readTime(Cursor& c) {
    const auto hour = c.number(2);
    if (!hour || !c.take(':')) return std::nullopt;
    const auto minute = c.number(2);
    if (!minute) return std::nullopt;
    int second = 0;
    double fraction = 0.0;
    if (c.take(':')) {
        const auto s = c.number(2);
        if (!s) return std::nullopt;
        second = *s;
        // Any number of fraction digits is read, and only their rounding to milliseconds is kept.
        if (c.take('.')) {
            double scale = 0.1;
            bool any = false;
            while (!c.done() && c.peek() >= '0' && c.peek() <= '9') {
                fraction += (c.peek() - '0') * scale;
                scale /= 10;
                ++c.i;
                any = true;
            }
            if (!any) return std::nullopt;
        }
    }
    int h = *hour;
    const std::size_t beforeMeridiem = c.i;
    // Spaces before AM or PM are skipped, but given back when no marker follows, so they are left
    // for the caller to judge.
    while (c.take(' ')) {
    }
    const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(c.peek())));
    if ((m == 'A' || m == 'P') && c.i + 1 < c.s.size() &&
        std::toupper(static_cast<unsigned char>(c.s[c.i + 1])) == 'M') {
        // With a marker the hour must be 1-12: 12 AM is 0, 12 PM is 12, and 3 PM is 15.
        if (h < 1 || h > 12) return std::nullopt;
        h = h % 12 + (m == 'P' ? 12 : 0);
        c.i += 2;
    } else {
        c.i = beforeMeridiem;
    }
    // The rounded fraction can bring the total to a full day, e.g. 23:59:59.9996 gives 86400000,
    // which parse carries into the next day.
    if (h > 23 || *minute > 59 || second > 59) return std::nullopt;
    return (h * 3600LL + *minute * 60LL + second) * 1000 + std::llround(fraction * 1000);
}

std::optional<Date> parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    Cursor c{text};
    std::int64_t day = 0;
    std::int64_t ms = 0;
    // A date may be followed by a time after a space or 'T'. Failing a date, the whole text must
    // be a time alone, which gives a serial below 1 on day 0.
    if (const auto calendar = readDay(c)) {
        // Years outside 100-9999 are refused after two-digit years are widened, so the year-first
        // 0099-01-01, read as year 99, fails.
        if (calendar->year < 100 || calendar->year > 9999 || calendar->month < 1 || calendar->month > 12 ||
            calendar->day < 1 ||
            calendar->day > vb::calendar::daysInMonth(static_cast<int>(calendar->year),
                                                      static_cast<unsigned>(calendar->month)))
            return std::nullopt;
        day = detail::daysFromCivil(calendar->year, calendar->month, calendar->day);
        if (!c.done()) {
            if (!c.take(' ') && !c.take('T')) return std::nullopt;
            const auto time = readTime(c);
            if (!time) return std::nullopt;
            ms = *time;
        }
    } else {
        c.i = 0;
        const auto time = readTime(c);
        if (!time) return std::nullopt;
        ms = *time;
    }
    if (!c.done()) return std::nullopt;
    if (ms >= kMsPerDay) {  // a fraction that rounds up to the next second
        ms -= kMsPerDay;
        ++day;
    }
    return detail::makeDate(day, ms);
}

}  // namespace

// Months outside 1-12 roll into the year before the calendar is used, and the day counts on from
// the first. E.g. DateSerial(2024, 14, 0) is month index 24301, which is February 2025, and day 0
// is 31 January 2025.
Date DateSerial(int year, int month, int day) {
    const std::int64_t monthIndex = fullYear(year) * 12 + (month - 1);
    const std::int64_t y = floorDiv(monthIndex, 12);
    const int m = static_cast<int>(floorMod(monthIndex, 12)) + 1;
    return Date{static_cast<double>(detail::daysFromCivil(y, m, 1) + (day - 1))};
}

// The parts may go past their usual ranges and are simply summed into seconds, so TimeSerial(25,
// 0, 0) is about 1.0417, a day and an hour.
Date TimeSerial(int hour, int minute, int second) {
    const std::int64_t seconds = hour * 3600LL + minute * 60LL + second;
    return Date{static_cast<double>(seconds) / 86400.0};
}

// The seconds may have a fraction, which is rounded to milliseconds. Time past or before the day
// moves the day count: hour 24 is the next midnight, and hour -1 is 23:00 of the day before.
Date DateTime(int year, int month, int day, int hour, int minute, double second) {
    std::int64_t ms = (hour * 3600LL + minute * 60LL) * 1000 + std::llround(second * 1000.0);
    std::int64_t d = static_cast<std::int64_t>(DateSerial(year, month, day).serial);
    d += floorDiv(ms, kMsPerDay);
    ms = floorMod(ms, kMsPerDay);
    return detail::makeDate(d, ms);
}

// The field readers round the time to whole seconds first, so 23:59:59.6 reads as 00:00:00 of the
// next day.
int Year(Date d) { return detail::splitDate(d, true).year; }
int Month(Date d) { return detail::splitDate(d, true).month; }
int Day(Date d) { return detail::splitDate(d, true).day; }
int Hour(Date d) { return detail::splitDate(d, true).hour; }
int Minute(Date d) { return detail::splitDate(d, true).minute; }
int Second(Date d) { return detail::splitDate(d, true).second; }

// The time is dropped after rounding to the second, so a time that rounds up to midnight gives the
// next day.
Date DateValue(Date d) {
    std::int64_t day = 0, ms = 0;
    detail::splitSerial(d, true, day, ms);
    return Date{static_cast<double>(day)};
}

// Month-based units clamp the day of the month and keep the time. "d", "y" and "w" all add days to
// the whole day, and "ww" adds weeks. Time units work on a single millisecond count, so they carry
// across days. An unknown unit is an invalid call.
Date DateAdd(std::string_view interval, double number, Date d) {
    const std::string unit = LCase(interval);
    const std::int64_t n = wholeCount(number);
    std::int64_t day = 0, ms = 0;
    // The time is split without rounding to seconds, so adding days or months leaves the
    // milliseconds as they were.
    detail::splitSerial(d, false, day, ms);
    if (unit == "yyyy") {
        day = addMonths(day, n * 12);
    } else if (unit == "q") {
        day = addMonths(day, n * 3);
    } else if (unit == "m") {
        day = addMonths(day, n);
    } else if (unit == "d" || unit == "y" || unit == "w") {
        day += n;
    } else if (unit == "ww") {
        day += n * 7;
    } else if (unit == "h" || unit == "n" || unit == "s") {
        // E.g. one hour subtracted from day 0 at 00:30 gives a total of -1800000 ms, which floors
        // to day -1 at 23:30.
        const std::int64_t step = unit == "h" ? 3'600'000 : unit == "n" ? 60'000 : 1000;
        const std::int64_t total = day * kMsPerDay + ms + n * step;
        day = floorDiv(total, kMsPerDay);
        ms = floorMod(total, kMsPerDay);
    } else {
        throw RuntimeError(kErrInvalidCall, "Invalid procedure call or argument");
    }
    return detail::makeDate(day, ms);
}

bool TryParseDate(std::string_view text, Date& out) {
    const auto parsed = parse(text);
    if (!parsed) return false;
    out = *parsed;
    return true;
}

Date ParseDate(std::string_view text) {
    Date d;
    if (!TryParseDate(text, d)) throw RuntimeError(kErrTypeMismatch, "Type mismatch");
    return d;
}

std::string ShortDate(Date d) {
    const detail::DateParts p = detail::splitDate(d, true);
    // Years outside 0-9999 go through snprintf, which writes the sign and any extra digits.
    if (p.year < 0 || p.year > 9999) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.day, p.month, p.year);
        return buf;
    }
    // Lists show a date per row: build the text without a format parser.
    std::string text = "00/00/0000";
    text[0] = static_cast<char>('0' + p.day / 10);
    text[1] = static_cast<char>('0' + p.day % 10);
    text[3] = static_cast<char>('0' + p.month / 10);
    text[4] = static_cast<char>('0' + p.month % 10);
    // The year is written from its last digit backwards into positions 9 to 6 and zero-filled, so
    // year 812 gives 0812.
    for (int i = 9, y = p.year; i >= 6; --i, y /= 10) text[static_cast<std::size_t>(i)] = static_cast<char>('0' + y % 10);
    return text;
}

std::string IsoDateTime(Date d) {
    // The time is split without rounding to seconds, so the milliseconds printed are the stored
    // time rounded to the nearest millisecond.
    const detail::DateParts p = detail::splitDate(d, false);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", p.year, p.month, p.day, p.hour, p.minute,
                  p.second, p.millisecond);
    return buf;
}

Date CDate(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty:
        return Date{};
    case VarType::Null:
        throw RuntimeError(kErrTypeMismatch, "Type mismatch");
    case VarType::Date:
        return v.asDate();
    case VarType::String:
        return ParseDate(v.asString());
    default:
        return Date{v.toDouble()};
    }
}

}  // namespace vb
