/*
 * Implements the runtime's conversions, rounding and string functions on Variant values and UTF-8
 * text. detail::parseNumber reads numeric text strictly and is shared by CDbl, CInt, CLng, CBool
 * and IsNumeric, while Val reads loosely for as long as the text looks like a number. Both send
 * hex and octal through radixLiteral and judge out-of-range exponents with looksTiny. CInt and
 * CLng round half to even in wholeNumber before their range check, while Round works on the
 * 15-digit decimal form from detail::toDecimal. The string functions count characters rather than
 * bytes, through charCount and byteOffset.
 */
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/vb/Internal.h"

namespace vb {

namespace {

[[noreturn]] void typeMismatch() { throw RuntimeError(kErrTypeMismatch, "Type mismatch"); }
[[noreturn]] void overflow() { throw RuntimeError(kErrOverflow, "Overflow"); }
[[noreturn]] void invalidCall() { throw RuntimeError(kErrInvalidCall, "Invalid procedure call or argument"); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Covers blank, tab, CR and LF, which is wider than LTrim and RTrim: those strip only spaces.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Case mapping is ASCII only, so the bytes of multibyte UTF-8 characters pass through UCase and
// LCase untouched.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// "&H..." / "&O..." literals wrap like the runtime's integers: up to four hex
// digits are a 16-bit value ("&HFFFF" is -1), more a 32-bit one.
std::optional<double> radixLiteral(std::string_view digits, int radix) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        int digit;
        if (isDigit(c)) digit = c - '0';
        else if (radix == 16 && lower(c) >= 'a' && lower(c) <= 'f') digit = lower(c) - 'a' + 10;
        else return std::nullopt;
        if (digit >= radix) return std::nullopt;
        value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
        // A value past 32 bits raises Overflow instead of returning nullopt, which is why
        // IsNumeric has to catch it.
        if (value > 0xFFFFFFFFull) overflow();
    }
    // Example: "&H8000" is 32768, fits 16 bits and becomes -32768; "&H10000" stays 65536 as a
    // 32-bit value; "&HFFFFFFFF" is -1.
    if (value <= 0xFFFF) return static_cast<double>(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
    return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

// Reads a clean "[-]digits[.digits][e[-]digits]" text. Out of range: a tiny
// value is 0, a huge one an overflow.
double readClean(const std::string& clean, bool tinyWhenOutOfRange) {
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        if (tinyWhenOutOfRange) return 0.0;
        overflow();
    }
    // Any other parse error reads as 0.
    if (ec != std::errc()) return 0.0;
    return value;
}

// Whether a clean number text is out of range on the small side: its
// exponent is negative or its mantissa has no digit before the point.
bool looksTiny(const std::string& clean) {
    const auto e = clean.find('e');
    // Example: "1e-400" is tiny by its exponent; "12e400" is not, because its first digit 1 comes
    // before any point.
    if (e != std::string::npos && e + 1 < clean.size() && clean[e + 1] == '-') return true;
    const std::string mantissa = clean.substr(0, e);
    for (char c : mantissa) {
        if (c == '.') return true;
        if (c >= '1' && c <= '9') return false;
    }
    return true;
}

double bankersRound(double x) {
    double whole = std::floor(x);
    const double diff = x - whole;
    // Half to even: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is -3 with diff 0.5, and -3 is
    // odd, so the result is -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return whole;
}

// Empty gives 0 and Boolean gives -1 or 0 with no rounding. Null and non-numeric text are a type
// mismatch, and a Date uses its serial. The range check comes after rounding, so CInt(32767.5)
// rounds to 32768 and overflows, while CInt(-32768.5) rounds to -32768 and passes.
double wholeNumber(const Variant& v, double lowest, double highest) {
    double x = 0.0;
    switch (v.type()) {
    case VarType::Empty:
        return 0.0;
    case VarType::Null:
        typeMismatch();
    case VarType::Integer:
        x = static_cast<double>(v.asInteger());
        break;
    case VarType::Double:
        x = v.asDouble();
        break;
    case VarType::String: {
        const auto parsed = detail::parseNumber(v.asString());
        if (!parsed) typeMismatch();
        x = *parsed;
        break;
    }
    case VarType::Boolean:
        return v.asBoolean() ? -1.0 : 0.0;
    case VarType::Date:
        x = v.asDate().serial;
        break;
    }
    // NaN compares false against both bounds, so it has to be caught here.
    if (std::isnan(x)) overflow();
    x = bankersRound(x);
    if (x < lowest || x > highest) overflow();
    return x;
}

// Text is UTF-8; lengths and positions count characters, as the legacy
// runtime's strings do, so a cut never splits a character.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

long charCount(std::string_view s) {
    // Counts the bytes that start a character, that is, those not of the form 10xxxxxx: "héllo" is
    // 6 bytes but 5 characters.
    return static_cast<long>(std::count_if(s.begin(), s.end(), [](char c) { return !isContinuation(c); }));
}

/// Byte offset of the character with 0-based index `chars`, clamped to the end.
std::size_t byteOffset(std::string_view s, long chars) {
    // Example: in "héllo", character index 2 (the first 'l') starts at byte 3, and any index past
    // the end gives s.size().
    std::size_t i = 0;
    for (long seen = 0; i < s.size(); ++i) {
        if (!isContinuation(s[i])) {
            if (seen == chars) return i;
            ++seen;
        }
    }
    return s.size();
}

}  // namespace

namespace detail {

std::optional<double> parseNumber(std::string_view text) {
    std::string_view s = trimSpaces(text);
    if (s.empty()) return std::nullopt;
    if (s.front() == '&') {
        if (s.size() < 2) return std::nullopt;
        const char kind = lower(s[1]);
        if (kind == 'h') return radixLiteral(s.substr(2), 16);
        if (kind == 'o') return radixLiteral(s.substr(2), 8);
        // After "&", anything other than H or O reads the rest as octal, so "&17" is 15.
        return radixLiteral(s.substr(1), 8);
    }
    bool negative = false;
    bool signSeen = false;
    // Only one sign is allowed, from parentheses, a leading sign or a trailing one: "5-" and "(5)"
    // are -5, while "(-5)" and "-5-" are not numbers.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        signSeen = true;
        s = trimSpaces(s.substr(1, s.size() - 2));
    }
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        if (signSeen) return std::nullopt;
        negative = s.front() == '-';
        signSeen = true;
        s = trimSpaces(s.substr(1));
    }
    if (!signSeen && !s.empty() && (s.back() == '+' || s.back() == '-')) {
        negative = s.back() == '-';
        s = trimSpaces(s.substr(0, s.size() - 1));
    }

    // Commas are dropped, not checked for grouping, so "1,2,34" reads 1234. A comma before the
    // first digit or after the point ends the number, and the text then fails.
    std::string clean;
    std::size_t i = 0;
    bool digits = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            clean += s[i];
            digits = true;
        } else if (s[i] == ',' && digits) {
            // thousands separator: allowed anywhere after the first digit
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        clean += '.';
        for (++i; i < s.size() && isDigit(s[i]); ++i) {
            clean += s[i];
            digits = true;
        }
    }
    // A lone "." has no digits and is not a number.
    if (!digits) return std::nullopt;
    // D is an exponent letter like E, so "1D3" is 1000. An exponent letter with no digits after
    // it, as in "1E", makes the text not a number.
    if (i < s.size() && (lower(s[i]) == 'e' || lower(s[i]) == 'd')) {
        clean += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
        const std::size_t start = i;
        for (; i < s.size() && isDigit(s[i]); ++i) clean += s[i];
        if (i == start) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;

    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // A huge value means "not a number" here, whereas Val raises Overflow for it; a tiny value
        // becomes 0.
        if (!looksTiny(clean)) return std::nullopt;
        value = 0.0;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace detail

// ---- numbers ---------------------------------------------------------------

double Val(std::string_view text) {
    // Val reads as far as the text looks like a number, skipping blanks,
    // tabs and line breaks wherever they are.
    const std::size_t n = text.size();
    // Blanks are skipped between every character, so "1 2 3" reads 123 and "- 4" reads -4.
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < n && isSpace(text[i])) ++i;
    };
    skipBlanks();
    // Hex reading stops at the first non-digit: "&H1FZ" is 31, and "&H" alone gives 0. A value
    // past 32 bits still raises Overflow.
    if (i + 1 < n && text[i] == '&' && (lower(text[i + 1]) == 'h' || lower(text[i + 1]) == 'o')) {
        const int radix = lower(text[i + 1]) == 'h' ? 16 : 8;
        std::string digits;
        for (i += 2;; ++i) {
            skipBlanks();
            if (i >= n) break;
            const char c = lower(text[i]);
            const bool ok = radix == 16 ? (isDigit(c) || (c >= 'a' && c <= 'f')) : (c >= '0' && c <= '7');
            if (!ok) break;
            digits += c;
        }
        return radixLiteral(digits, radix).value_or(0.0);
    }

    std::string clean;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') clean += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (;; ++i) {
        skipBlanks();
        if (i >= n) break;
        if (isDigit(text[i])) {
            clean += text[i];
            digits = true;
        } else if (text[i] == '.' && !point) {
            clean += '.';
            point = true;
        } else {
            break;
        }
    }
    // Text with no digit at all, including empty text, reads as 0.
    if (!digits) return 0.0;

    skipBlanks();
    if (i < n && (lower(text[i]) == 'e' || lower(text[i]) == 'd')) {
        std::string exponent = "e";
        ++i;
        skipBlanks();
        if (i < n && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
        bool expDigits = false;
        for (;; ++i) {
            skipBlanks();
            if (i >= n || !isDigit(text[i])) break;
            exponent += text[i];
            expDigits = true;
        }
        // An exponent with no digits is dropped, so "12e" is 12.
        if (expDigits) clean += exponent;
    }
    return readClean(clean, looksTiny(clean));
}

// Null raises Invalid use of Null and numbers pass through directly. Every other type, Empty and
// Boolean included, is read from its toString text.
double Val(const Variant& v) {
    switch (v.type()) {
    case VarType::Null:
        throw RuntimeError(kErrInvalidUseOfNull, "Invalid use of Null");
    case VarType::Integer:
        return static_cast<double>(v.asInteger());
    case VarType::Double:
        return v.asDouble();
    default:
        return Val(v.toString());
    }
}

std::int16_t CInt(const Variant& v) {
    return static_cast<std::int16_t>(wholeNumber(v, -32768.0, 32767.0));
}

std::int32_t CLng(const Variant& v) {
    return static_cast<std::int32_t>(wholeNumber(v, -2147483648.0, 2147483647.0));
}

// Strings go through the strict parseNumber, so "12abc" is a type mismatch here although Val gives
// 12.
double CDbl(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty:
        return 0.0;
    case VarType::Null:
        typeMismatch();
    case VarType::String: {
        const auto parsed = detail::parseNumber(v.asString());
        if (!parsed) typeMismatch();
        return *parsed;
    }
    default:
        return v.toDouble();
    }
}

// Null reads as 0 here instead of raising Type mismatch as CDbl does.
double NumberOrZero(const Variant& v) { return v.isNull() ? 0.0 : CDbl(v); }

// Empty and Null are False. A string may be "True" or "False" in any case, or else a number, which
// is True when nonzero; any other text is a type mismatch.
bool CBool(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Null:
        return false;
    case VarType::Integer:
        return v.asInteger() != 0;
    case VarType::Double:
        return v.asDouble() != 0.0;
    case VarType::Boolean:
        return v.asBoolean();
    case VarType::Date:
        return v.asDate().serial != 0.0;
    case VarType::String: {
        const std::string_view s = trimSpaces(v.asString());
        if (equalsIgnoreCase(s, "true")) return true;
        if (equalsIgnoreCase(s, "false")) return false;
        const auto parsed = detail::parseNumber(s);
        if (!parsed) typeMismatch();
        return *parsed != 0.0;
    }
    }
    return false;
}

std::string CStr(const Variant& v) { return v.toString(); }

bool IsNumeric(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Integer:
    case VarType::Double:
    case VarType::Boolean:
        return true;
    case VarType::Null:
    case VarType::Date:
        return false;
    // A string is numeric exactly when parseNumber accepts it; a Date never counts as numeric.
    case VarType::String:
        try {
            return detail::parseNumber(v.asString()).has_value();
        } catch (const RuntimeError&) {
            return false;  // a hex literal too large for 32 bits
        }
    }
    return false;
}

bool IsNull(const Variant& v) { return v.isNull(); }

void ObjectNotSet() { throw RuntimeError(kErrObjectNotSet, "Object variable or With block variable not set"); }

double Round(double value, int decimals) {
    // A negative count is an invalid call, and NaN and infinities come back unchanged.
    if (decimals < 0) invalidCall();
    if (!std::isfinite(value)) return value;
    // Rounded on the 15 significant digits the number shows, so that a
    // value displayed as 2.675 rounds as that text, not as its binary
    // neighbour 2.67499999...
    const detail::Decimal d = detail::toDecimal(value);
    // Example: 2.675 is digits "2675" with point 1. With 2 decimals, kept is 3 and the tail is
    // "5", an exact half.
    const int kept = d.point + decimals;  // digits that stay
    // A value with no digits beyond those kept is returned unchanged.
    if (kept < 0 || static_cast<std::size_t>(kept) >= d.digits.size()) return value;
    const std::string tail = d.digits.substr(static_cast<std::size_t>(kept));
    const bool exactHalf = tail == "5";
    // When kept is 0 there is no last digit, which counts as even, so 0.5 rounds to 0. Example:
    // 2.5 keeps "2" (even, rounds down) and gives 2; 2.675 has an odd 7, goes through roundDecimal
    // (half away from zero) and gives 2.68.
    const bool lastOdd = kept > 0 && (d.digits[static_cast<std::size_t>(kept) - 1] - '0') % 2 == 1;
    detail::Decimal r = d;
    if (exactHalf && !lastOdd) {
        r.digits.resize(static_cast<std::size_t>(kept));  // half to even: down
        while (!r.digits.empty() && r.digits.back() == '0') r.digits.pop_back();
        if (r.digits.empty()) r.point = 0;
    } else {
        r = detail::roundDecimal(d, decimals);
    }
    std::string text = r.negative ? "-" : "";
    // The result is rebuilt as "0.digits e point", for example "0.268e1" for 2.68, and parsed
    // back; with no digits left it reads "0.0e0", which is zero.
    text += "0." + (r.digits.empty() ? std::string("0") : r.digits) + "e" + std::to_string(r.point);
    double out = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

// ---- text ------------------------------------------------------------------

std::string Trim(std::string_view s) { return RTrim(LTrim(s)); }

std::string LTrim(std::string_view s) {
    // Only the space character is trimmed, never tabs or line breaks.
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

std::string RTrim(std::string_view s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

std::string UCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), upper);
    return out;
}

std::string LCase(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

// Asking for more characters than the text has returns the whole text.
std::string Left(std::string_view s, long n) {
    if (n < 0) invalidCall();
    return std::string(s.substr(0, byteOffset(s, n)));
}

std::string Right(std::string_view s, long n) {
    if (n < 0) invalidCall();
    const long length = charCount(s);
    if (n >= length) return std::string(s);
    return std::string(s.substr(byteOffset(s, length - n)));
}

// start is 1-based. A start past the end gives "", a negative n takes the rest, and an end past
// the text is clamped by byteOffset.
std::string Mid(std::string_view s, long start, long n) {
    if (start < 1) invalidCall();
    const std::size_t from = byteOffset(s, start - 1);
    if (n < 0) return std::string(s.substr(from));
    const std::size_t to = byteOffset(s, start - 1 + n);
    return std::string(s.substr(from, to - from));
}

long Len(std::string_view s) { return charCount(s); }

long InStr(long start, std::string_view haystack, std::string_view needle, bool textCompare) {
    if (start < 1) invalidCall();
    // The order matters: an empty haystack gives 0 even for an empty needle, and an empty needle
    // then returns start unchecked, so InStr(10, "abc", "") is 10.
    if (haystack.empty()) return 0;
    if (needle.empty()) return start;
    if (start > charCount(haystack)) return 0;
    const std::size_t from = byteOffset(haystack, start - 1);
    std::size_t found;
    if (textCompare) {
        // Text comparison folds ASCII letters only. The match's byte offset is turned back into a
        // 1-based character position.
        const auto it = std::search(haystack.begin() + static_cast<std::ptrdiff_t>(from), haystack.end(),
                                    needle.begin(), needle.end(),
                                    [](char a, char b) { return lower(a) == lower(b); });
        found = it == haystack.end() ? std::string_view::npos
                                     : static_cast<std::size_t>(it - haystack.begin());
    } else {
        found = haystack.find(needle, from);
    }
    if (found == std::string_view::npos) return 0;
    return charCount(haystack.substr(0, found)) + 1;
}

long InStr(std::string_view haystack, std::string_view needle, bool textCompare) {
    return InStr(1, haystack, needle, textCompare);
}

std::string Replace(std::string_view s, std::string_view find, std::string_view with) {
    if (find.empty()) return std::string(s);
    std::string out;
    std::size_t pos = 0;
    // Matches are replaced left to right without overlap, since the search resumes past each
    // match: "aaa" with "aa" has one hit and gives with followed by "a".
    for (auto hit = s.find(find); hit != std::string_view::npos; hit = s.find(find, pos)) {
        out.append(s.substr(pos, hit - pos));
        out.append(with);
        pos = hit + find.size();
    }
    out.append(s.substr(pos));
    return out;
}

std::string Space(long n) { return String(n, ' '); }

std::string String(long n, char c) {
    // A negative count is an invalid call, and Space shares this check.
    if (n < 0) invalidCall();
    return std::string(static_cast<std::size_t>(n), c);
}

}  // namespace vb
