#pragma once
// Pieces shared by the runtime's source files (numbers as decimal digits,
// strict numeric text, calendar arithmetic). Not part of the public interface.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/Variant.h"

namespace vb::detail {

// ---- numbers as decimal digits ------------------------------------------

/// A magnitude as decimal digits: value = 0.d1d2...dn x 10^point. No leading
/// or trailing zeros in digits; zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
};

/// The double to 15 significant digits, as the legacy runtime keeps it when
/// it shows or formats a number (so 2.675 formats as 2.68, not 2.67).
Decimal toDecimal(double value);
Decimal toDecimal(std::int64_t value);
/// toDecimal of a double the long way, from its 15 significant digits in
/// print; toDecimal takes a shorter way for numbers of a few decimals.
Decimal significantDigits(double value);
/// Rounds half away from zero to the given number of decimals.
Decimal roundDecimal(Decimal d, int decimals);
/// Digits before the point ("" for a value below 1).
std::string integerDigits(const Decimal& d);
/// Exactly `decimals` digits after the point, zero-padded.
std::string fractionDigits(const Decimal& d, int decimals);

/// Shortest plain text of a double as the runtime shows it ("1.5", "12",
/// "0.1"); exponent form only for magnitudes below 1E-10 or from 1E+15.
std::string numberText(double value);

/// A date under a date pattern ("dd/mm/yyyy", "hh:nn:ss", ...).
std::string formatDate(Date date, std::string_view pattern);

// ---- numeric text ---------------------------------------------------------

/// The whole text as a number, the way conversions and IsNumeric read it:
/// blanks around, a sign before or after, parentheses for negative, thousands
/// commas, a decimal point, an exponent (E or D), "&H"/"&O" prefixes.
/// nullopt when the text is not a number.
std::optional<double> parseNumber(std::string_view text);

// ---- calendar -------------------------------------------------------------

constexpr std::int64_t kMsPerDay = 86'400'000;

/// Days since 1899-12-30 of a proleptic Gregorian date (month 1-12; a day
/// outside the month counts on from its first day); Overflow (6) for a year
/// outside -32767 to 32767.
std::int64_t daysFromCivil(std::int64_t year, int month, int day);

/// A date split into its calendar fields.
struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 7;  // 1 = Sunday ... 7 = Saturday
};

/// Day number and time of day of a serial. The integer part is the day and
/// the fraction, for negative serials too, the time (-1.25 is day -1, 06:00).
/// The time is rounded to the millisecond, or to the second when asked; a
/// time that rounds up to 24:00 moves to the next day. Overflow (6) for a
/// day outside the years -32767 to 32767.
void splitSerial(Date d, bool toSecond, std::int64_t& day, std::int64_t& msOfDay);
DateParts splitDate(Date d, bool toSecond);
/// The serial of a day number and a time of day in milliseconds.
Date makeDate(std::int64_t day, std::int64_t msOfDay);

}  // namespace vb::detail
