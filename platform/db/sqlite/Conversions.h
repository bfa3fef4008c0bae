#pragma once
// SQL Server's conversions between text and numbers, and its text forms of
// numbers, shared by the SQL functions (at run time) and the translator (for
// literals, at translation time).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace db::sqlite {

/// CONVERT(int, text): blanks around, an optional sign and digits only; an
/// empty or blank text gives 0. Nullopt when SQL Server would refuse it.
std::optional<std::int64_t> textToInt(std::string_view text);
/// CONVERT(numeric, text): blanks, sign, digits with at most one decimal
/// point, no exponent; an empty text is refused.
std::optional<double> textToDecimal(std::string_view text);
/// CONVERT(float, text): as textToDecimal, an exponent allowed; empty gives 0.
std::optional<double> textToFloat(std::string_view text);
/// ISNUMERIC: true when the text converts to any numeric type, money
/// included ("+", "-", "$", ".", "1,000", "1e5", " 12 " are numeric; "", " ",
/// "e" are not).
bool isNumericText(std::string_view text);

/// Rounds half away from zero at `scale` decimals (negative: left of the
/// point), on the value's shortest decimal form, so 2.0005 rounds to 2.001.
double roundHalfAway(double value, int scale);
/// Rounds half to even to a whole number, as the legacy runtime's conversions do.
double roundHalfEven(double value);
/// True when the value, rounded to `scale`, has at most `precision - scale`
/// digits before the point (fits numeric(precision, scale)).
bool fitsNumeric(double value, int precision, int scale);

/// Text of a numeric(p, scale) value: exactly `scale` decimals ("12.000", "-0.500").
std::string formatNumeric(double value, int scale);
/// Text of a float as CONVERT(varchar, float) gives it: at most six
/// significant digits, exponent form outside 1e-4..1e6 ("1.23457e+006").
std::string formatFloat(double value);
/// The shortest text that reads back as the same double ("12.5", "3").
std::string formatShortest(double value);

/// Characters (not bytes) of a UTF-8 text.
std::size_t charCount(std::string_view text);
/// Byte offset of the character at index `chars` (clamped to the end).
std::size_t byteOffset(std::string_view text, std::size_t chars);

}  // namespace db::sqlite
