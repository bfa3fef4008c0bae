/*
 * Turns text into numbers under SQL Server's acceptance rules, and numbers into its text forms.
 * Every parser first trims blanks with trimBlanks, and isNumericText reuses textToFloat's syntax
 * check before it tries the money form. Rounding, the numeric fit test and numeric formatting all
 * go through scaledDigits, which rounds on a 15-significant-digit decimal form rather than on the
 * binary value, so all three agree on where a value rounds. The last two functions count and index
 * UTF-8 text by its lead bytes.
 */
#include "platform/db/sqlite/Conversions.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace db::sqlite {

namespace {

// Only these six ASCII blanks count, whatever the locale, so a non-breaking space is not trimmed.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value's decimal digits rounded half away from zero at `scale`
// decimals, as an integer text scaled by 10^scale ("2001" for 2.0005, 3).
// Works from the 15 significant digits a double holds faithfully, so a value
// typed as 2.0005 rounds up although its binary form lies just below.
std::string scaledDigits(double value, int scale, bool& negative) {
    negative = std::signbit(value);
    const double a = std::fabs(value);
    if (a == 0.0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", a);  // d.dddddddddddddde+XX: 15 digits
    std::string mantissa;
    mantissa += buf[0];
    const char* p = buf + 2;
    while (isDigit(*p)) mantissa += *p++;
    // p now points at 'e', so p + 1 is the signed exponent: 0 for 2.0005, -3 for 0.005.
    const int exponent = std::atoi(p + 1);
    const int pointPos = exponent + 1;  // digits before the point
    // keep is the count of mantissa digits left of the rounding position: 2.0005 at scale 3 keeps
    // 1 + 3 = 4 digits, "2000", and the fifth digit '5' rounds this up to "2001".
    const int keep = pointPos + scale;  // digits kept
    std::string digits;
    // The value lies more than one place below the rounding position: 0.0004 at scale 2 has
    // pointPos -3 and keep -1, and gives 0.
    if (keep < 0) {
        digits = "0";
    } else if (keep == 0) {
        // The first digit is itself the one rounded on: 0.005 at scale 2 has keep 0 and gives "1",
        // that is 0.01.
        digits = mantissa[0] >= '5' ? "1" : "0";
    } else if (keep >= static_cast<int>(mantissa.size())) {
        // All 15 digits survive and zeros pad out the scaled length, so 12.5 at scale 3 gives
        // "12500".
        digits = mantissa + std::string(static_cast<std::size_t>(keep) - mantissa.size(), '0');
    } else {
        digits = mantissa.substr(0, static_cast<std::size_t>(keep));
        if (mantissa[static_cast<std::size_t>(keep)] >= '5') {
            // The carry runs left through nines: 9.995 at scale 2 gives "999", which carries to
            // "000" and gains a leading 1, giving "1000" for 10.00.
            int i = static_cast<int>(digits.size()) - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
            if (i < 0) digits.insert(digits.begin(), '1');
            else ++digits[static_cast<std::size_t>(i)];
        }
    }
    std::size_t nz = digits.find_first_not_of('0');
    digits = nz == std::string::npos ? "0" : digits.substr(nz);
    // A value that rounds to nothing loses its sign, so -0.004 at scale 2 prints as "0.00" rather
    // than "-0.00".
    if (digits == "0") negative = false;
    return digits;
}

}  // namespace

std::optional<std::int64_t> textToInt(std::string_view text) {
    std::string_view s = trimBlanks(text);
    // Empty or all-blank text converts to 0, but a lone sign is refused below.
    if (s.empty()) return 0;
    bool neg = false;
    if (s.front() == '+' || s.front() == '-') {
        neg = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    std::int64_t v = 0;
    for (char c : s) {
        if (!isDigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
        // The value accumulates in 64 bits and stops once past 2147483648, so a long run of digits
        // cannot overflow.
        if (v > 2147483648LL) return std::nullopt;
    }
    v = neg ? -v : v;
    // The bound above admits "-2147483648", while "2147483648" is refused here once the sign has
    // been applied.
    if (v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return v;
}

std::optional<double> textToDecimal(std::string_view text) {
    std::string_view s = trimBlanks(text);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) digits = true;
        else if (s[i] == '.' && !point) point = true;
        else return std::nullopt;
    }
    // Empty text fails here because no digit was seen; ".5" and "5." pass, since one digit
    // anywhere is enough.
    if (!digits) return std::nullopt;
    return std::strtod(std::string(s).c_str(), nullptr);
}

std::optional<double> textToFloat(std::string_view text) {
    std::string_view s = trimBlanks(text);
    if (s.empty()) return 0.0;
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    bool digits = false;
    while (i < s.size() && isDigit(s[i])) ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, digits = true;
    }
    if (!digits) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool exp = false;
        while (i < s.size() && isDigit(s[i])) ++i, exp = true;
        if (!exp) return std::nullopt;
    }
    // Anything left after the number, as in "1e5x" or "1.2.3", refuses the whole text.
    if (i != s.size()) return std::nullopt;
    // The syntax is checked above; from_chars reads it without a copy and
    // without the locale's decimal point (it takes no '+').
    if (s.front() == '+') s.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Out-of-range input such as "1e400" is refused here.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool isNumericText(std::string_view text) {
    const std::string_view s = trimBlanks(text);
    if (s.empty()) return false;
    // Every text the float reader accepts is numeric; only the rest is tried as money.
    if (textToFloat(s)) return true;
    // The money form: a currency sign and a sign in either order, digits
    // grouped by commas, an optional point; even a lone sign or point passes.
    std::size_t i = 0;
    auto skipBlank = [&] {
        while (i < s.size() && isBlank(s[i])) ++i;
    };
    bool currency = false, sign = false;
    // Two rounds let the currency sign and the sign come in either order, "$-5" or "-$5", each at
    // most once, with blanks allowed after each.
    for (int round = 0; round < 2; ++round) {
        if (i < s.size() && s[i] == '$' && !currency) {
            currency = true;
            ++i;
            skipBlank();
        } else if (i < s.size() && (s[i] == '+' || s[i] == '-') && !sign) {
            sign = true;
            ++i;
            skipBlank();
        }
    }
    while (i < s.size() && (isDigit(s[i]) || s[i] == ',')) ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    return i == s.size();
}

double roundHalfAway(double value, int scale) {
    if (!std::isfinite(value)) return value;
    // Whole values with a non-negative scale are already rounded, so they skip the decimal work.
    if (scale >= 0 && value == std::trunc(value)) return value;
    bool negative = false;
    const std::string digits = scaledDigits(value, scale, negative);
    // The digits are read back with an exponent of -scale: "2001e-3" is 2.001, and 1250 at scale
    // -2 becomes "13e2", which is 1300.
    std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(-scale);
    return std::strtod(text.c_str(), nullptr);
}

double roundHalfEven(double value) { return std::nearbyint(value); }

bool fitsNumeric(double value, int precision, int scale) {
    if (!std::isfinite(value)) return false;
    bool negative = false;
    const std::string digits = scaledDigits(value, scale, negative);
    // The scaled digits hold both the integer and the decimal places, so comparing their count
    // with precision tests the precision - scale integer digits: 123.456 in numeric(5,2) gives
    // "12346" and fits, while 1234.5 gives "123450" and does not.
    return digits.size() <= static_cast<std::size_t>(precision) || digits == "0";
}

std::string formatNumeric(double value, int scale) {
    bool negative = false;
    std::string digits = scaledDigits(value, scale, negative);
    if (scale <= 0) return (negative ? "-" : "") + digits;
    // Values below one are padded to scale + 1 digits so that a zero comes before the point: -0.5
    // at scale 3 gives "500", then "0500", then "-0.500".
    if (digits.size() <= static_cast<std::size_t>(scale))
        digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
    return (negative ? "-" : "") + digits;
}

std::string formatFloat(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", value);
    std::string s = buf;
    // Three exponent digits, as SQL Server prints them.
    const std::size_t e = s.find('e');
    // The sign follows 'e' and the digits follow the sign, so "1.23457e+06" becomes
    // "1.23457e+006".
    if (e != std::string::npos && e + 2 < s.size()) {
        std::string exp = s.substr(e + 2);
        while (exp.size() < 3) exp.insert(0, "0");
        s = s.substr(0, e + 2) + exp;
    }
    return s;
}

std::string formatShortest(double value) {
    char buf[64];
    // Tries 15, 16 and 17 significant digits and stops at the first that reads back exactly; 17
    // digits always read a double back, so the loop ends with a text that round-trips. 0.1 stops
    // at 15 as "0.1".
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

std::size_t charCount(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::size_t byteOffset(std::string_view text, std::size_t chars) {
    std::size_t i = 0;
    while (i < text.size() && chars > 0) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        --chars;
    }
    return i;
}

}  // namespace db::sqlite
