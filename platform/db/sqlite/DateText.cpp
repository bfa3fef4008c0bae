/*
 * Converts datetime text to and from a count of milliseconds from 1900-01-01, the form the
 * computations work on. toCivil and fromCivil split and assemble that count through the shared
 * calendar functions, and fromCivil enforces the 1753-9999 range; the parser, the formatters and
 * the date arithmetic all pass through them. parseDateText tries the fixed stored form first, and
 * otherwise reads the literal with a Reader cursor, choosing a form by the first character and by
 * the length of the leading digit run. The serial conversions map to and from the legacy runtime's
 * day numbering, and the DATEDIFF and DATEADD helpers work on days and smaller units by floor
 * division.
 */
#include "platform/db/sqlite/DateText.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/vb/Calendar.h"

namespace db::sqlite {

namespace {

// SQL Server's day 0 as a day count from 1970-01-01.
constexpr std::int64_t kDay0 =
    std::chrono::sys_days{std::chrono::year{1900} / std::chrono::January / 1}.time_since_epoch().count();

// Rounds the quotient toward negative infinity, where C++ division truncates toward zero:
// floorDiv(-1, kMsPerDay) is -1, so the last millisecond before day 0 belongs to 1899-12-31.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

constexpr std::array<const char*, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A small cursor over the literal being read.
struct Reader {
    std::string_view s;
    // Position of the next unread character; callers rewind it by assignment to retry the text as
    // another form.
    std::size_t i = 0;

    bool done() const { return i >= s.size(); }
    // Returns '\0' at the end, so callers can test a character without checking bounds.
    char peek() const { return done() ? '\0' : s[i]; }
    void skipBlanks() {
        while (!done() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    // Reads 1..maxDigits digits; returns the count read (0 when none).
    int digits(int maxDigits, int& value) {
        int n = 0;
        value = 0;
        // Stops at maxDigits even when more digits follow, so reading 2 from "123" gives 12 and
        // leaves the '3'.
        while (n < maxDigits && !done() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        return n;
    }
    // Looks ahead without moving, so parseDateText can choose a form by the length of the digit
    // run.
    int countDigitsAhead() const {
        std::size_t j = i;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        return static_cast<int>(j - i);
    }
    bool accept(char c) {
        if (peek() == c) {
            ++i;
            return true;
        }
        return false;
    }
    std::optional<int> monthName() {
        // Three characters must remain before the comparison. Only the first three letters are
        // matched, ignoring case, and any letters after them are consumed, so "Dec", "DEC" and
        // "December" all give 12.
        if (s.size() - i < 3) return std::nullopt;
        for (std::size_t k = 0; k < kMonthNames.size(); ++k) {
            const char* name = kMonthNames[k];
            bool same = true;
            for (int c = 0; c < 3; ++c)
                if (std::tolower(static_cast<unsigned char>(s[i + static_cast<std::size_t>(c)])) !=
                    std::tolower(static_cast<unsigned char>(name[c])))
                    same = false;
            if (same) {
                i += 3;
                while (!done() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;  // "December"
                return static_cast<int>(k + 1);
            }
        }
        return std::nullopt;
    }
};

// 'hh:mi[:ss[.fff]][ ][AM|PM]' or 'hhAM'; the whole rest of the text.
bool readTime(Reader& r, CivilTime& t) {
    int h = 0;
    // One or two hour digits are required; "10AM" has no minutes and goes straight to the AM/PM
    // check.
    if (r.digits(2, h) == 0) return false;
    int mi = 0, ss = 0, ms = 0;
    if (r.accept(':')) {
        if (r.digits(2, mi) == 0) return false;
        if (r.accept(':')) {
            if (r.digits(2, ss) == 0) return false;
            // A colon is also accepted before the fraction, as in "10:30:15:250".
            if (r.accept('.') || r.accept(':')) {
                // Fraction of a second; digits beyond milliseconds are rounded.
                double frac = 0;
                double weight = 0.1;
                bool any = false;
                while (std::isdigit(static_cast<unsigned char>(r.peek()))) {
                    frac += (r.peek() - '0') * weight;
                    weight /= 10;
                    ++r.i;
                    any = true;
                }
                if (!any) return false;
                // ".1234" sums to 0.1234 and rounds to 123 ms. ".9996" would round to 1000, so it
                // is held at 999 and the second does not roll over.
                ms = static_cast<int>(std::lround(frac * 1000));
                if (ms == 1000) ms = 999;
            }
        }
    }
    r.skipBlanks();
    // Whatever remains must be AM or PM followed only by blanks; any other trailing text refuses
    // the whole literal.
    if (!r.done()) {
        const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(r.peek())));
        if ((a != 'A' && a != 'P') || r.s.size() - r.i < 2 ||
            std::toupper(static_cast<unsigned char>(r.s[r.i + 1])) != 'M')
            return false;
        r.i += 2;
        // The 12-hour clock needs hours 1 to 12: 12AM becomes 0, 1PM becomes 13 and 12PM stays 12.
        if (h < 1 || h > 12) return false;
        if (a == 'A' && h == 12) h = 0;
        if (a == 'P' && h != 12) h += 12;
        r.skipBlanks();
        if (!r.done()) return false;
    }
    // Fields were read as up to two digits, so minutes and seconds of 60-99, and hours of 24-99
    // without AM/PM, are refused here.
    if (h > 23 || mi > 59 || ss > 59) return false;
    t.hour = h;
    t.minute = mi;
    t.second = ss;
    t.millisecond = ms;
    return true;
}

bool readOptionalTime(Reader& r, CivilTime& t) {
    const std::size_t before = r.i;
    r.skipBlanks();
    // Blanks after the date with nothing else mean that there is no time.
    if (r.done()) return true;
    if (r.peek() == 'T' || r.peek() == 't') {
        // A 'T' must follow the date directly, as in "2026-12-11T10:00"; any other time needs at
        // least one blank before it.
        if (r.i == before) ++r.i;  // ISO 'yyyy-mm-ddThh:mi:ss'
        else return false;
    } else if (r.i == before) {
        return false;  // the date must be followed by a blank
    }
    return readTime(r, t);
}

void put(char*& out, int value, int width) {
    // Writes the low `width` decimal digits of a non-negative value, zero-padded and most
    // significant first, then advances out: 7 at width 3 writes "007".
    for (int k = width - 1; k >= 0; --k) {
        out[k] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out += width;
}

std::string twoDigits(int v) {
    // Only the last two digits show, so a value above 99 is cut rather than widened.
    char b[3] = {static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10), 0};
    return b;
}

std::string fourDigits(int v) {
    char b[5];
    char* p = b;
    put(p, v, 4);
    *p = 0;
    return b;
}

}  // namespace

CivilTime toCivil(Millis ms) {
    CivilTime t;
    // Floor division keeps rest within 0 to kMsPerDay - 1 even before day 0: -1 ms gives day -1
    // and rest 86,399,999, which is 23:59:59.999 on 1899-12-31.
    const std::int64_t days = floorDiv(ms, kMsPerDay);
    std::int64_t rest = ms - days * kMsPerDay;
    // Adding kDay0 turns the count from day 0 into a count from 1970-01-01.
    const std::chrono::year_month_day date = vb::calendar::dateOf(days + kDay0);
    t.year = static_cast<int>(date.year());
    t.month = static_cast<int>(static_cast<unsigned>(date.month()));
    t.day = static_cast<int>(static_cast<unsigned>(date.day()));
    t.hour = static_cast<int>(rest / 3'600'000);
    rest %= 3'600'000;
    t.minute = static_cast<int>(rest / 60'000);
    rest %= 60'000;
    t.second = static_cast<int>(rest / 1000);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

std::optional<Millis> fromCivil(const CivilTime& t) {
    // Only the date is checked; the time fields are added as given, so callers pass hours,
    // minutes, seconds and milliseconds already in range.
    if (t.year < 1753 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > vb::calendar::daysInMonth(t.year, static_cast<unsigned>(t.month)))
        return std::nullopt;
    const std::int64_t days = vb::calendar::daysOf(t.year, static_cast<unsigned>(t.month), t.day) - kDay0;
    return days * kMsPerDay + t.hour * 3'600'000LL + t.minute * 60'000LL + t.second * 1000LL +
           t.millisecond;
}

std::optional<Millis> parseDateText(std::string_view text) {
    // Fast path: the stored form itself.
    if (text.size() == kDateTextLength && text[4] == '-' && text[7] == '-' && text[10] == ' ' &&
        text[13] == ':' && text[16] == ':' && text[19] == '.') {
        auto num = [&](std::size_t at, std::size_t n, int& v) {
            v = 0;
            for (std::size_t k = at; k < at + n; ++k) {
                if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
                v = v * 10 + (text[k] - '0');
            }
            return true;
        };
        CivilTime t;
        if (num(0, 4, t.year) && num(5, 2, t.month) && num(8, 2, t.day) && num(11, 2, t.hour) &&
            num(14, 2, t.minute) && num(17, 2, t.second) && num(20, 3, t.millisecond) &&
            t.hour < 24 && t.minute < 60 && t.second < 60)
            return fromCivil(t);
    }

    Reader r{text};
    r.skipBlanks();
    CivilTime t;
    if (r.done()) return std::nullopt;

    // A letter first means the month-name form, "Dec 11, 2026 10:00AM"; the comma after the day is
    // optional and the year must have exactly four digits.
    if (std::isalpha(static_cast<unsigned char>(r.peek()))) {
        // 'Mon dd yyyy [time]'
        auto month = r.monthName();
        if (!month) return std::nullopt;
        t.month = *month;
        r.skipBlanks();
        if (r.digits(2, t.day) == 0) return std::nullopt;
        r.accept(',');
        r.skipBlanks();
        if (r.digits(4, t.year) != 4) return std::nullopt;
        if (!readOptionalTime(r, t)) return std::nullopt;
        return fromCivil(t);
    }

    // The length of the leading digit run chooses the form: 8 is yyyymmdd, 4 is a year with
    // separators, and 1 or 2 is a day or an hour. Any other length is refused at the end.
    const int lead = r.countDigitsAhead();
    if (lead == 8) {  // yyyymmdd
        r.digits(4, t.year);
        r.digits(2, t.month);
        r.digits(2, t.day);
        if (!readOptionalTime(r, t)) return std::nullopt;
        return fromCivil(t);
    }
    if (lead == 4) {  // yyyy-mm-dd, yyyy/mm/dd, yyyy.mm.dd
        r.digits(4, t.year);
        const char sep = r.peek();
        if (sep != '-' && sep != '/' && sep != '.') return std::nullopt;
        ++r.i;
        // The second separator must repeat the first, so "2026-12/11" is refused.
        if (r.digits(2, t.month) == 0 || !r.accept(sep) || r.digits(2, t.day) == 0) return std::nullopt;
        if (!readOptionalTime(r, t)) return std::nullopt;
        return fromCivil(t);
    }
    if (lead == 1 || lead == 2) {
        // A time alone ('10:30') or dd/mm/yyyy, dd-mm-yyyy, dd.mm.yyyy, 'dd Mon yyyy'.
        const std::size_t start = r.i;
        int first = 0;
        r.digits(2, first);
        const char next = static_cast<char>(std::toupper(static_cast<unsigned char>(r.peek())));
        // A colon or an A or P after the first number marks a time alone. The date fields keep
        // CivilTime's defaults, so "10:30" gives 10:30 on 1900-01-01, which is 37,800,000 ms.
        if (next == ':' || next == 'A' || next == 'P') {
            r.i = start;
            if (!readTime(r, t)) return std::nullopt;
            return fromCivil(t);
        }
        if (r.peek() == ' ') {  // 'dd Mon yyyy'
            r.skipBlanks();
            auto month = r.monthName();
            // A blank that is not followed by a month name rewinds the reader and reads the text
            // as a time, as in "10 AM".
            if (!month) {
                // '10 AM'
                r.i = start;
                if (!readTime(r, t)) return std::nullopt;
                return fromCivil(t);
            }
            t.day = first;
            t.month = *month;
            r.skipBlanks();
            if (r.digits(4, t.year) != 4) return std::nullopt;
            if (!readOptionalTime(r, t)) return std::nullopt;
            return fromCivil(t);
        }
        const char sep = r.peek();
        if (sep != '/' && sep != '-' && sep != '.') return std::nullopt;
        ++r.i;
        t.day = first;
        // The day comes before the month, so "11/12/2026" is 11 December 2026; the year must have
        // four digits.
        if (r.digits(2, t.month) == 0 || !r.accept(sep) || r.digits(4, t.year) != 4) return std::nullopt;
        if (!readOptionalTime(r, t)) return std::nullopt;
        return fromCivil(t);
    }
    return std::nullopt;
}

void formatDateText(Millis ms, char* out) {
    // Writes 4 + 2 + 2 + 2 + 2 + 2 + 3 digits and six separators, exactly kDateTextLength = 23
    // characters, into a buffer the caller supplies.
    const CivilTime t = toCivil(ms);
    char* p = out;
    put(p, t.year, 4);
    *p++ = '-';
    put(p, t.month, 2);
    *p++ = '-';
    put(p, t.day, 2);
    *p++ = ' ';
    put(p, t.hour, 2);
    *p++ = ':';
    put(p, t.minute, 2);
    *p++ = ':';
    put(p, t.second, 2);
    *p++ = '.';
    put(p, t.millisecond, 3);
}

std::string formatDateText(Millis ms) {
    // The string is sized first so the writer can fill it in place.
    std::string s(kDateTextLength, '0');
    formatDateText(ms, s.data());
    return s;
}

// 1.5 gives one day and twelve hours, 129,600,000 ms; llround absorbs binary error in the
// fraction.
Millis fromDayNumber(double days) { return static_cast<Millis>(std::llround(days * kMsPerDay)); }

Millis fromSerial(vb::Date d) {
    // The legacy serial keeps the time of day as an unsigned fraction even
    // before 1899-12-30 (-1.25 is 1899-12-29 06:00).
    const double whole = std::trunc(d.serial);
    const double frac = std::fabs(d.serial - whole);
    // Serial 2 is 1900-01-01, hence the shift by two days. The fraction is added forward from the
    // whole day, so -1.25 gives -3 days plus 6 hours.
    return (static_cast<Millis>(whole) - 2) * kMsPerDay + std::llround(frac * kMsPerDay);
}

vb::Date toSerial(Millis ms) {
    const std::int64_t days = floorDiv(ms, kMsPerDay);
    const double frac = static_cast<double>(ms - days * kMsPerDay) / kMsPerDay;
    const std::int64_t serialDay = days + 2;
    // The inverse of fromSerial: before the serial origin the fraction is subtracted, so
    // 1899-12-29 06:00 (day -3, fraction 0.25, serial day -1) gives -1.25.
    return vb::Date{serialDay >= 0 ? static_cast<double>(serialDay) + frac
                                   : static_cast<double>(serialDay) - frac};
}

std::optional<DatePart> parseDatePart(std::string_view word) {
    std::string w;
    // The word is lowercased so "YY" matches "yy". The single letters differ from the obvious
    // guesses: "y" is day of year, "m" month, "n" minute and "w" weekday.
    for (char c : word) w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Name {
        const char* name;
        DatePart part;
    };
    static constexpr Name kNames[] = {
        {"year", DatePart::Year},         {"yy", DatePart::Year},          {"yyyy", DatePart::Year},
        {"quarter", DatePart::Quarter},   {"qq", DatePart::Quarter},       {"q", DatePart::Quarter},
        {"month", DatePart::Month},       {"mm", DatePart::Month},         {"m", DatePart::Month},
        {"dayofyear", DatePart::DayOfYear}, {"dy", DatePart::DayOfYear},   {"y", DatePart::DayOfYear},
        {"day", DatePart::Day},           {"dd", DatePart::Day},           {"d", DatePart::Day},
        {"week", DatePart::Week},         {"wk", DatePart::Week},          {"ww", DatePart::Week},
        {"weekday", DatePart::Weekday},   {"dw", DatePart::Weekday},       {"w", DatePart::Weekday},
        {"hour", DatePart::Hour},         {"hh", DatePart::Hour},          {"minute", DatePart::Minute},
        {"mi", DatePart::Minute},         {"n", DatePart::Minute},         {"second", DatePart::Second},
        {"ss", DatePart::Second},         {"s", DatePart::Second},         {"millisecond", DatePart::Millisecond},
        {"ms", DatePart::Millisecond},
    };
    for (const auto& n : kNames)
        if (w == n.name) return n.part;
    return std::nullopt;
}

std::int64_t dateDiff(DatePart part, Millis a, Millis b) {
    switch (part) {
        case DatePart::Year:
            // Only the year fields are compared, so 2026-12-31 to 2027-01-01 counts 1 year though
            // the dates are one day apart.
            return toCivil(b).year - toCivil(a).year;
        case DatePart::Quarter: {
            const CivilTime x = toCivil(a), y = toCivil(b);
            return (y.year * 4 + (y.month - 1) / 3) - (x.year * 4 + (x.month - 1) / 3);
        }
        case DatePart::Month: {
            const CivilTime x = toCivil(a), y = toCivil(b);
            // 2026-01-31 to 2026-02-01 counts 1 month.
            return (y.year * 12 + y.month) - (x.year * 12 + x.month);
        }
        case DatePart::DayOfYear:
        case DatePart::Day:
        case DatePart::Weekday:
            // Day of year and weekday count day boundaries, just as day does.
            return floorDiv(b, kMsPerDay) - floorDiv(a, kMsPerDay);
        case DatePart::Week:
            // Weeks start on Sunday; day 0 (1900-01-01) was a Monday.
            return floorDiv(floorDiv(b, kMsPerDay) + 1, 7) - floorDiv(floorDiv(a, kMsPerDay) + 1, 7);
        case DatePart::Hour:
            return floorDiv(b, 3'600'000) - floorDiv(a, 3'600'000);
        case DatePart::Minute:
            return floorDiv(b, 60'000) - floorDiv(a, 60'000);
        case DatePart::Second:
            return floorDiv(b, 1000) - floorDiv(a, 1000);
        case DatePart::Millisecond:
            return b - a;
    }
    return 0;
}

std::optional<Millis> dateAdd(DatePart part, std::int64_t amount, Millis d) {
    // Fixed-length units are added to the count directly; the result is converted back only to
    // test the year range.
    auto checked = [](Millis r) -> std::optional<Millis> {
        const CivilTime t = toCivil(r);
        if (t.year < 1753 || t.year > 9999) return std::nullopt;
        return r;
    };
    switch (part) {
        case DatePart::Year:
        case DatePart::Quarter:
        case DatePart::Month: {
            const std::int64_t months =
                part == DatePart::Year ? amount * 12 : part == DatePart::Quarter ? amount * 3 : amount;
            CivilTime t = toCivil(d);
            // Years and quarters become months and are added to one month index, year * 12 +
            // (month - 1), which floorDiv splits back even when it is negative.
            const std::int64_t index = static_cast<std::int64_t>(t.year) * 12 + (t.month - 1) + months;
            const std::int64_t year = floorDiv(index, 12);
            if (year < 1753 || year > 9999) return std::nullopt;
            t.year = static_cast<int>(year);
            t.month = static_cast<int>(index - year * 12) + 1;
            // 2026-01-31 plus one month gives index 2026 * 12 + 1, which is February 2026, and day
            // 31 is clamped to 28; the time of day is kept from t.
            t.day = std::min(t.day, vb::calendar::daysInMonth(t.year, static_cast<unsigned>(t.month)));
            return fromCivil(t);
        }
        case DatePart::DayOfYear:
        case DatePart::Day:
        case DatePart::Weekday:
            return checked(d + amount * kMsPerDay);
        case DatePart::Week:
            return checked(d + amount * 7 * kMsPerDay);
        case DatePart::Hour:
            return checked(d + amount * 3'600'000);
        case DatePart::Minute:
            return checked(d + amount * 60'000);
        case DatePart::Second:
            return checked(d + amount * 1000);
        case DatePart::Millisecond:
            return checked(d + amount);
    }
    return std::nullopt;
}

std::int64_t datePart(DatePart part, Millis d) {
    const CivilTime t = toCivil(d);
    switch (part) {
        case DatePart::Year: return t.year;
        case DatePart::Quarter: return (t.month - 1) / 3 + 1;
        case DatePart::Month: return t.month;
        case DatePart::DayOfYear: {
            CivilTime jan1 = t;
            jan1.month = 1;
            jan1.day = 1;
            jan1.hour = jan1.minute = jan1.second = jan1.millisecond = 0;
            // Counts the days since midnight on 1 January of the same year and adds one, so 1
            // February gives 32.
            return floorDiv(d - *fromCivil(jan1), kMsPerDay) + 1;
        }
        case DatePart::Day: return t.day;
        case DatePart::Week: {
            CivilTime jan1 = t;
            jan1.month = 1;
            jan1.day = 1;
            jan1.hour = jan1.minute = jan1.second = jan1.millisecond = 0;
            // Counts the Sunday boundaries crossed since 1 January and adds one, so 1 January is
            // always week 1 and each Sunday starts a new week.
            return dateDiff(DatePart::Week, *fromCivil(jan1), d) + 1;
        }
        case DatePart::Weekday:
            // Day 0 was a Monday: Sunday gives 1 (SET DATEFIRST 7).
            return (floorDiv(d, kMsPerDay) % 7 + 7 + 1) % 7 + 1;
        case DatePart::Hour: return t.hour;
        case DatePart::Minute: return t.minute;
        case DatePart::Second: return t.second;
        case DatePart::Millisecond: return t.millisecond;
    }
    return 0;
}

std::optional<std::string> formatDateStyle(Millis ms, int style) {
    const CivilTime t = toCivil(ms);
    const std::string yyyy = fourDigits(t.year), yy = twoDigits(t.year % 100), mm = twoDigits(t.month),
                      dd = twoDigits(t.day);
    const std::string hms = twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
    char msText[4];
    std::snprintf(msText, sizeof msText, "%03d", t.millisecond);
    switch (style) {
        case 0:
        case 100: {
            // Midnight and noon show as 12, and 13:00 shows as 1.
            const int h12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
            char buf[40];
            // The day and the hour are right-aligned in two places with a blank, so 1 December at
            // 09:05 prints as "Dec  1 2026  9:05AM".
            std::snprintf(buf, sizeof buf, "%s %2d %s %2d:%s%s", kMonthNames[static_cast<std::size_t>(t.month - 1)],
                          t.day, yyyy.c_str(), h12, twoDigits(t.minute).c_str(), t.hour < 12 ? "AM" : "PM");
            return std::string(buf);
        }
        case 1: return mm + "/" + dd + "/" + yy;
        case 101: return mm + "/" + dd + "/" + yyyy;
        case 3: return dd + "/" + mm + "/" + yy;
        case 103: return dd + "/" + mm + "/" + yyyy;
        case 4: return dd + "." + mm + "." + yy;
        case 104: return dd + "." + mm + "." + yyyy;
        case 5: return dd + "-" + mm + "-" + yy;
        case 105: return dd + "-" + mm + "-" + yyyy;
        case 6: return dd + " " + kMonthNames[static_cast<std::size_t>(t.month - 1)] + " " + yy;
        case 106: return dd + " " + kMonthNames[static_cast<std::size_t>(t.month - 1)] + " " + yyyy;
        case 8:
        case 108: return hms;
        case 11: return yy + "/" + mm + "/" + dd;
        case 111: return yyyy + "/" + mm + "/" + dd;
        case 12: return yy + mm + dd;
        case 112: return yyyy + mm + dd;
        case 20:
        case 120: return yyyy + "-" + mm + "-" + dd + " " + hms;
        case 21:
        case 121: return yyyy + "-" + mm + "-" + dd + " " + hms + "." + msText;
        case 23: return yyyy + "-" + mm + "-" + dd;
        default: return std::nullopt;
    }
}

}  // namespace db::sqlite
