#pragma once
// Dates as the embedded database keeps them and as SQL Server reads them.
// A datetime column holds text of one fixed form, 'YYYY-MM-DD HH:MM:SS.fff',
// so that text order is time order; computations work on milliseconds since
// SQL Server's day 0 (1900-01-01 00:00:00.000).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/Variant.h"

namespace db::sqlite {

using Millis = std::int64_t;
constexpr Millis kMsPerDay = 86'400'000;
/// Length of the stored form 'YYYY-MM-DD HH:MM:SS.fff'.
constexpr std::size_t kDateTextLength = 23;

struct CivilTime {
    int year = 1900, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

CivilTime toCivil(Millis ms);
/// Fails (nullopt) for a day that does not exist or a year outside 1753-9999,
/// the range of SQL Server's datetime.
std::optional<Millis> fromCivil(const CivilTime& t);

/// Reads the literal forms SQL Server accepts for a datetime in this system:
/// 'yyyymmdd', 'yyyy-mm-dd', 'yyyy/mm/dd', 'yyyy.mm.dd', 'dd/mm/yyyy' (the
/// short date form of the suite), 'Mon dd yyyy', 'dd Mon yyyy', each with an
/// optional time 'hh:mi[:ss[.fff]][AM|PM]', or a time alone (on day 0).
/// Leading and trailing blanks are ignored.
std::optional<Millis> parseDateText(std::string_view text);

/// The stored form 'YYYY-MM-DD HH:MM:SS.fff'.
std::string formatDateText(Millis ms);
/// Writes the stored form into out (kDateTextLength characters, no terminator).
void formatDateText(Millis ms, char* out);

/// A number used as a datetime: whole days after day 0, the fraction being
/// the time of day (SQL Server's conversion of int and float to datetime).
Millis fromDayNumber(double days);

/// The legacy runtime's date serial (days since 1899-12-30) and back.
Millis fromSerial(vb::Date d);
vb::Date toSerial(Millis ms);

/// The date parts DATEDIFF, DATEADD and DATEPART take (year, yy, yyyy, month,
/// mm, m, day, dd, d, hour, hh, minute, mi, n, ...), matched without regard to case.
enum class DatePart { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond };
std::optional<DatePart> parseDatePart(std::string_view word);

/// Number of boundaries of the given part crossed going from a to b
/// (03:59 to 04:01 is one hour), as SQL Server's DATEDIFF counts.
std::int64_t dateDiff(DatePart part, Millis a, Millis b);
/// DATEADD; the day of month is clamped to the month's length. Nullopt when
/// the result leaves the datetime range.
std::optional<Millis> dateAdd(DatePart part, std::int64_t amount, Millis d);
/// DATEPART (weekday counts Sunday as 1).
std::int64_t datePart(DatePart part, Millis d);

/// CONVERT(varchar, datetime, style) for the styles this system may use:
/// 0/100 ("Dec 11 2026 10:00AM"), 1/101, 3/103, 4/104, 5/105, 6/106, 8/108,
/// 11/111, 12/112, 20/120, 21/121, 23. Nullopt for any other style.
std::optional<std::string> formatDateStyle(Millis ms, int style);

}  // namespace db::sqlite
