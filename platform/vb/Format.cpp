// Format: numeric patterns ("#0.000", "###,###,##0.000#####", "0.00##", ...)
// and date patterns ("yyyymmdd", "dd/mm/yyyy", "HH:MM:SS", "dd-mmm-yyyy", ...)
// with the legacy runtime's results. Numbers are taken at the 15 significant
// digits the runtime keeps and rounded half away from zero at the pattern's
// last digit.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/vb/Internal.h"
#include "platform/vb/Runtime.h"

namespace vb {

// ---- numbers as decimal digits ----------------------------------------------

namespace detail {

namespace {

// Keeps a Decimal in one form: trailing zeros carry no value because point counts places from the
// left, and an empty digit string, which means zero, always gets point 0, so callers can test zero
// by digits.empty() alone.
void stripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}

}  // namespace

// Returns the value as digits 0.d1d2... times ten to the power point, with the sign kept apart:
// 2.5 gives digits "25" with point 1, and 1234.5 gives "12345" with point 4. NaN, infinities and
// zero give the empty Decimal, which stands for zero.
Decimal toDecimal(double value) {
    if (!std::isfinite(value) || value == 0.0) return {};
    // Quantities, amounts and ids have at most three decimals. A double that
    // is the nearest one to a whole number of thousandths (below 1E15) lies
    // closer to it than half a unit of its fifteenth significant digit, so
    // those thousandths are its 15 digits: no need to print it.
    if (const double thousandths = std::nearbyint(value * 1000.0);
        std::fabs(thousandths) < 1e15 && thousandths / 1000.0 == value) {
        // The integer path strips the zeros: 2.5 is 2500 thousandths, which gives digits "25" with
        // point 4, and taking off three places leaves point 1. The sign comes through the integer.
        Decimal d = toDecimal(static_cast<std::int64_t>(thousandths));
        d.point -= 3;
        return d;
    }
    // Values such as 1/3, or any from 1E15 up, go through the 15-digit scientific text instead.
    return significantDigits(value);
}

Decimal significantDigits(double value) {
    Decimal d;
    if (!std::isfinite(value) || value == 0.0) return d;
    d.negative = value < 0;
    // to_chars is independent of the C locale (a desktop session may set a
    // decimal comma); 14 digits after the first make 15 significant ones.
    char buf[64];
    // Scientific form with 14 decimals writes one digit, the point, 14 digits and the exponent,
    // e.g. 1234.5 as "1.23450000000000e+03"; the part before 'e' without the point becomes the
    // digit string.
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const auto e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    int exponent = 0;
    const std::string_view exp = text.substr(e + 1);
    // from_chars does not take a leading '+', so it is skipped, while a '-' is parsed with the
    // number. Exponent 3 means 1.2345E3, which is 0.12345 with point 4, hence the +1.
    const char* first = exp.data() + (exp.front() == '+' ? 1 : 0);
    std::from_chars(first, exp.data() + exp.size(), exponent);
    d.point = exponent + 1;
    stripTrailingZeros(d);
    return d;
}

Decimal toDecimal(std::int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // The magnitude of a negative is taken as -(value + 1) + 1 in unsigned arithmetic, so the
    // smallest int64, whose negation does not fit, still converts. The point equals the digit
    // count: 1200 gives "12" with point 4 after stripping.
    const std::uint64_t magnitude =
        d.negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    stripTrailingZeros(d);
    // Zero has no sign, so a zero integer never carries a minus.
    if (d.digits.empty()) d.negative = false;
    return d;
}

// Rounds the magnitude half away from zero to the given decimals; the sign is left as it is. keep
// is how many leading digits survive, and when it reaches the digit count nothing is dropped and d
// comes back unchanged.
Decimal roundDecimal(Decimal d, int decimals) {
    const int keep = d.point + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return d;
    // keep below zero means the first digit lies at least two places past the last kept one, so
    // the value is under half a unit and becomes zero: 0.0004 to two decimals has digits "4",
    // point -3, keep -1.
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return d;
    }
    // Only the first dropped digit decides, because a 5 there means at least half a unit whatever
    // follows.
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // The carry turns trailing 9s into 0s; when it passes the first digit a leading 1 is
        // inserted and the point moves right. 9.96 to one decimal ("996", point 1) becomes "1"
        // with point 2, that is 10; 0.006 to two decimals has keep 0 and becomes "1" with point
        // -1, that is 0.01.
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    // The carry can leave zeros such as "100", which are stripped.
    stripTrailingZeros(d);
    return d;
}

// Digits before the point, padded with zeros when the point lies past the last digit: "12" with
// point 4 gives "1200". A value below one gives an empty string and the caller decides whether to
// show a 0.
std::string integerDigits(const Decimal& d) {
    if (d.point <= 0) return {};
    const auto point = static_cast<std::size_t>(d.point);
    std::string out = d.digits.substr(0, std::min(point, d.digits.size()));
    if (point > d.digits.size()) out.append(point - d.digits.size(), '0');
    return out;
}

// Exactly the requested number of digits after the point, zero-filled on both sides: 0.05 (digits
// "5", point -1) with two decimals reads index -1 as '0' and index 0 as '5', giving "05".
std::string fractionDigits(const Decimal& d, int decimals) {
    std::string out;
    for (int i = 0; i < decimals; ++i) {
        const int index = d.point + i;
        out += index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)]
                                                                        : '0';
    }
    return out;
}

// The text shown with no pattern: fixed notation when the magnitude is from 1E-10 up to below
// 1E15, otherwise one digit, the rest after a point and a signed exponent, so 1E20 gives "1E+20"
// and 1.5E-12 gives "1.5E-12".
std::string numberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    const Decimal d = toDecimal(value);
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    if (d.point > 15 || d.point < -9) {
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        const int exponent = d.point - 1;
        out += exponent < 0 ? "E-" : "E+";
        out += std::to_string(std::abs(exponent));
        return out;
    }
    const std::string whole = integerDigits(d);
    out += whole.empty() ? "0" : whole;
    // The decimals are the digits past the point: "25" with point 1 gives one, so "2.5"; "5" with
    // point -1 gives two, filled to "0.05".
    const int decimals = static_cast<int>(d.digits.size()) - d.point;
    if (decimals > 0) out += "." + fractionDigits(d, decimals);
    return out;
}

}  // namespace detail

namespace {

using detail::Decimal;

// ASCII-only lower-casing, so matching does not depend on the C locale.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithIgnoreCase(std::string_view s, std::size_t at, std::string_view prefix) {
    // at must not be past s.size(), since the difference is unsigned; each caller passes a
    // position inside s or 0.
    if (s.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(s[at + i]) != lower(prefix[i])) return false;
    return true;
}

/// Splits at ';' outside quotes and escapes (positive;negative;zero).
std::vector<std::string_view> sections(std::string_view pattern) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    bool quoted = false;
    // A backslash skips the character after it, so an escaped ';' or '"' neither splits nor
    // toggles quoting; an unclosed quote keeps the rest in the current section.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') quoted = !quoted;
        else if (c == '\\' && !quoted) ++i;
        else if (c == ';' && !quoted) {
            out.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last section is always pushed, so there is at least one, possibly empty: ";;" gives
    // three empty sections and "0.00" one.
    out.push_back(pattern.substr(start));
    return out;
}

/// A pattern is a date pattern when it holds a date or time placeholder
/// outside quotes and escapes.
bool isDatePattern(std::string_view pattern) {
    bool quoted = false;
    // A single placeholder letter in either case is enough, so "0 s" is a date pattern while "0
    // \"s\"" stays numeric. 'a' and 't' count only as part of "am/pm", "a/p" or "ttttt".
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = lower(pattern[i]);
        if (pattern[i] == '"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == '\\') ++i;
        else if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's' || c == 'w' || c == 'q' ||
                 c == 'c')
            return true;
        else if (c == 'a' && (startsWithIgnoreCase(pattern, i, "am/pm") || startsWithIgnoreCase(pattern, i, "a/p")))
            return true;
        else if (c == 't' && startsWithIgnoreCase(pattern, i, "ttttt")) return true;
    }
    return false;
}

// ---- numeric patterns -----------------------------------------------------

struct NumberToken {
    // fraction marks digit and comma places after the decimal point; the point, percent and
    // literal tokens leave it false.
    enum Kind { Zero, Hash, Point, Comma, Percent, Literal } kind;
    std::string_view text;  // a literal's text, within the pattern
    bool fraction = false;
};

// Each character becomes one token, except that a quoted run or an escaped character becomes one
// literal. Only the first '.' is the decimal point and later ones are literal text; an unclosed
// quote runs to the end and a trailing backslash adds nothing.
std::vector<NumberToken> tokenizeNumber(std::string_view pattern) {
    std::vector<NumberToken> tokens;
    tokens.reserve(pattern.size());
    bool fraction = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '"') {
            const auto end = pattern.find('"', i + 1);
            const auto stop = end == std::string_view::npos ? pattern.size() : end;
            // Literal views point into pattern, so the tokens are only usable while that text
            // lives, which readPattern's kept key provides.
            tokens.push_back({NumberToken::Literal, pattern.substr(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == '\\') {
            if (i + 1 < pattern.size()) {
                ++i;
                tokens.push_back({NumberToken::Literal, pattern.substr(i, 1)});
            }
        } else if (c == '0' || c == '#') {
            tokens.push_back({c == '0' ? NumberToken::Zero : NumberToken::Hash, {}, fraction});
        } else if (c == '.' && !fraction) {
            tokens.push_back({NumberToken::Point, {}});
            fraction = true;
        } else if (c == ',') {
            tokens.push_back({NumberToken::Comma, {}, fraction});
        } else if (c == '%') {
            tokens.push_back({NumberToken::Percent, {}});
        } else {
            tokens.push_back({NumberToken::Literal, pattern.substr(i, 1)});
        }
    }
    return tokens;
}

// Puts a comma before each digit whose distance from the end is a multiple of three: "1234567"
// gives "1,234,567".
std::string groupThousands(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

/// One section of a numeric pattern, read into tokens, applied to a magnitude.
std::string formatSection(Decimal value, const std::vector<NumberToken>& tokens, bool withSign) {
    // The last digit place before the point: a comma before it groups.
    std::size_t lastWholePlace = tokens.size();
    for (std::size_t t = 0; t < tokens.size() && tokens[t].kind != NumberToken::Point; ++t)
        if (tokens[t].kind == NumberToken::Zero || tokens[t].kind == NumberToken::Hash) lastWholePlace = t;

    // intRequired first holds the index of the first '0' among integer places, then how many
    // places from it on must show: "#,##0.00" has four integer places with its only '0' last, so
    // one. fracRequired is the position of the last '0' after the point, so "0.00##" requires two
    // decimals of four.
    int intPlaces = 0, intRequired = -1, fracPlaces = 0, fracRequired = 0, percents = 0, scaling = 0;
    bool grouping = false;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        const NumberToken& tok = tokens[t];
        const bool digit = tok.kind == NumberToken::Zero || tok.kind == NumberToken::Hash;
        if (digit && !tok.fraction) {
            if (tok.kind == NumberToken::Zero && intRequired < 0) intRequired = intPlaces;
            ++intPlaces;
        } else if (digit) {
            ++fracPlaces;
            if (tok.kind == NumberToken::Zero) fracRequired = fracPlaces;
        } else if (tok.kind == NumberToken::Percent) {
            ++percents;
        } else if (tok.kind == NumberToken::Comma && !tok.fraction) {
            // A comma between digit places groups thousands; one after the
            // last digit place (before the point) scales by a thousand.
            const bool digitFollows = lastWholePlace != tokens.size() && lastWholePlace > t;
            // In "#,##0" the comma has places on both sides and groups; in "0," no place follows
            // and it divides by 1000; a comma before any place does neither.
            if (digitFollows && intPlaces > 0) grouping = true;
            else if (!digitFollows && intPlaces > 0) ++scaling;
        }
    }
    // Example: "#,##0.00" gives intPlaces 4, intRequired 1, fracPlaces 2, fracRequired 2.
    intRequired = intRequired < 0 ? 0 : intPlaces - intRequired;

    // Each % multiplies by 100 and each scaling comma divides by 1000 by moving the point: 0.125
    // with "0.0%" goes from point 0 to 2, that is 12.5. Zero keeps point 0.
    if (!value.digits.empty()) value.point += 2 * percents - 3 * scaling;
    // Rounding follows scaling, so the digit rounded is the last one the pattern shows.
    const Decimal rounded = detail::roundDecimal(value, fracPlaces);

    std::string whole = detail::integerDigits(rounded);
    // Required '0' places are filled with leading zeros: 5 with "000" gives "005".
    if (static_cast<int>(whole.size()) < intRequired)
        whole.insert(0, static_cast<std::size_t>(intRequired) - whole.size(), '0');
    if (grouping) whole = groupThousands(whole);
    // Optional '#' places trim trailing zeros, but not below the required '0's: 1.5 with "0.00##"
    // has "5000", trimmed to "50", giving "1.50".
    std::string fraction = detail::fractionDigits(rounded, fracPlaces);
    while (static_cast<int>(fraction.size()) > fracRequired && fraction.back() == '0') fraction.pop_back();

    // Only the first section writes a minus; the negative and zero sections show whatever literals
    // they hold instead.
    std::string out = withSign && value.negative ? "-" : "";
    // offset is how many more digits the number has than integer places: 1234 with "00" has offset
    // 2, so the first place prints "123" and the second whole[3], "4"; 5 with "#0" has offset -1,
    // so the first place prints nothing and the second "5".
    const int offset = static_cast<int>(whole.size()) - intPlaces;
    int intIndex = 0, fracIndex = 0;
    bool wholeShown = false;
    for (const NumberToken& tok : tokens) {
        switch (tok.kind) {
        case NumberToken::Zero:
        case NumberToken::Hash:
            if (tok.fraction) {
                // Places past the trimmed fraction print nothing, which is how unused trailing '#'
                // places vanish.
                if (fracIndex < static_cast<int>(fraction.size())) out += fraction[static_cast<std::size_t>(fracIndex)];
                ++fracIndex;
            } else if (grouping) {
                // With grouping the whole grouped integer part goes out at the first integer place
                // and later places add nothing.
                if (!wholeShown) out += whole;
                wholeShown = true;
            } else {
                // Places align from the right; the first one takes any
                // digits the pattern has no room for.
                const int index = intIndex + offset;
                if (intIndex == 0 && offset > 0) out += whole.substr(0, static_cast<std::size_t>(offset) + 1);
                else if (index >= 0 && index < static_cast<int>(whole.size()))
                    out += whole[static_cast<std::size_t>(index)];
                wholeShown = true;
                ++intIndex;
            }
            break;
        case NumberToken::Point:
            if (!wholeShown) out += whole;  // a pattern like ".00" still shows the whole part
            wholeShown = true;
            out += '.';
            break;
        case NumberToken::Percent:
            // The percent sign shows where written; its scaling was already applied.
            out += '%';
            break;
        case NumberToken::Literal:
            out += tok.text;
            break;
        case NumberToken::Comma:
            // Commas were used for grouping or scaling and print nothing themselves.
            break;
        }
    }
    return out;
}

/// One section of a numeric pattern: its text read into tokens.
struct NumberSection {
    bool blank = true;  // no text at all (";;": the first section applies)
    std::vector<NumberToken> tokens;
};

/// A pattern as Format reads it: a date pattern, or the sections of a
/// numeric one read into tokens.
struct ReadPattern {
    bool date = false;
    std::vector<NumberSection> sections;  // of a numeric pattern
};

/// A program formats with a handful of patterns, over and over: each is read
/// once per thread and kept (the tokens' literals point into the kept text).
const ReadPattern& readPattern(std::string_view pattern) {
    // Looked up by the caller's text, without copying it.
    struct TransparentHash {
        using is_transparent = void;
        // A string_view of the same text hashes like the stored string, so together with
        // std::equal_to<> the cache can be searched with the caller's view.
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    using Cache = std::unordered_map<std::string, ReadPattern, TransparentHash, std::equal_to<>>;
    constexpr std::size_t kKept = 64;
    // Each thread has its own cache, so lookups need no lock.
    thread_local Cache cache;
    if (const auto found = cache.find(pattern); found != cache.end()) return found->second;
    // A full cache is emptied as a whole, which also ends references handed out earlier on this
    // thread; callers use the result before their next lookup.
    if (cache.size() >= kKept) cache.clear();
    // The text is read from the stored key rather than from pattern: the tokens hold views into
    // it, and unordered_map nodes do not move on rehash, so those views last as long as the entry.
    auto& kept = *cache.emplace(std::string(pattern), ReadPattern{}).first;
    kept.second.date = isDatePattern(kept.first);
    // A date pattern gets no sections; formatDate reads the pattern text itself.
    if (!kept.second.date)
        for (std::string_view part : sections(kept.first))
            kept.second.sections.push_back({part.empty(), tokenizeNumber(part)});
    return kept.second;
}

// Zero takes the third section when present and not blank, a negative the second, anything else
// the first with its own minus. With "0.00;(0.00);\"nil\"", -2 gives "(2.00)" and 0 gives "nil";
// with "0;;" a negative falls back to the first section.
std::string formatNumber(const Decimal& value, const std::vector<NumberSection>& parts) {
    const bool zero = value.digits.empty();
    if (zero && parts.size() >= 3 && !parts[2].blank) return formatSection(value, parts[2].tokens, false);
    if (value.negative && !zero && parts.size() >= 2 && !parts[1].blank)
        return formatSection(value, parts[1].tokens, false);
    return formatSection(value, parts[0].tokens, true);
}

// ---- date patterns ----------------------------------------------------------

constexpr std::array<const char*, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
// Indexed by weekday - 1, so weekday 1 is Sunday.
constexpr std::array<const char*, 7> kWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};

struct DateToken {
    char letter;  // lower-case placeholder letter, 0 for a literal, 'a' for AM/PM
    // How many times the letter repeats in a row: "mmm" gives 'm' with 3.
    int count = 0;
    std::string text;  // literal text, or the AM/PM form as written
};

// A run of one placeholder letter, in any mix of case, becomes one token; quoted text, escapes and
// other characters become literals. AM/PM forms are matched before the letters, and "ampm" is
// written out as "AM/PM".
std::vector<DateToken> tokenizeDate(std::string_view pattern) {
    std::vector<DateToken> tokens;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const char l = lower(c);
        if (c == '"') {
            const auto end = pattern.find('"', i + 1);
            const auto stop = end == std::string_view::npos ? pattern.size() : end;
            tokens.push_back({0, 0, std::string(pattern.substr(i + 1, stop - i - 1))});
            i = stop;
        } else if (c == '\\') {
            if (i + 1 < pattern.size()) tokens.push_back({0, 0, std::string(1, pattern[++i])});
        } else if (startsWithIgnoreCase(pattern, i, "am/pm") || startsWithIgnoreCase(pattern, i, "a/p")) {
            const std::size_t n = startsWithIgnoreCase(pattern, i, "am/pm") ? 5 : 3;
            tokens.push_back({'a', 0, std::string(pattern.substr(i, n))});
            i += n - 1;
        } else if (startsWithIgnoreCase(pattern, i, "ampm")) {
            tokens.push_back({'a', 0, "AM/PM"});
            i += 3;
        } else if (std::string_view("dmyhnswqct").find(l) != std::string_view::npos) {
            int count = 1;
            while (i + 1 < pattern.size() && lower(pattern[i + 1]) == l) {
                ++count;
                ++i;
            }
            // A 't' run shorter than five is no placeholder and stays as its letters as written.
            if (l == 't' && count < 5) tokens.push_back({0, 0, std::string(static_cast<std::size_t>(count), c)});
            else tokens.push_back({l, count, {}});
        } else {
            tokens.push_back({0, 0, std::string(1, c)});
        }
    }
    // "m" or "mm" right after an hour, or right before a second, means minutes.
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        // Only "m" and "mm" can mean minutes; "mmm" and longer are always month names.
        if (tokens[t].letter != 'm' || tokens[t].count > 2) continue;
        // Finds the letter of the nearest placeholder in one direction, skipping literals such as
        // ':', or 0 at the end: in "hh:mm" the left one is 'h', so minutes; in "dd/mm/yyyy" they
        // are 'd' and 'y', so the month stays.
        auto neighbour = [&](int step) -> char {
            for (auto u = static_cast<std::ptrdiff_t>(t) + step; u >= 0 && u < static_cast<std::ptrdiff_t>(tokens.size());
                 u += step)
                if (tokens[static_cast<std::size_t>(u)].letter != 0) return tokens[static_cast<std::size_t>(u)].letter;
            return 0;
        };
        if (neighbour(-1) == 'h' || neighbour(+1) == 's') tokens[t].letter = 'n';
    }
    return tokens;
}

std::string twoDigits(int n) {
    char buf[16];
    // Pads to at least two digits: 7 gives "07"; larger numbers print in full.
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

std::string detail::formatDate(Date date, std::string_view pattern) {
    const detail::DateParts p = detail::splitDate(date, true);
    const std::vector<DateToken> tokens = tokenizeDate(pattern);
    // One AM/PM token anywhere switches every hour placeholder to the 12-hour clock.
    bool twelveHour = false;
    for (const DateToken& tok : tokens) twelveHour = twelveHour || tok.letter == 'a';
    // Day of the year from the difference of day counts: the first of February lies 31 days after
    // the first of January, so it is day 32.
    const int dayOfYear =
        static_cast<int>(detail::daysFromCivil(p.year, p.month, p.day) - detail::daysFromCivil(p.year, 1, 1)) + 1;

    std::string out;
    for (const DateToken& tok : tokens) {
        const int n = tok.count;
        switch (tok.letter) {
        case 0:
            out += tok.text;
            break;
        // d and dd are the day, ddd and dddd the weekday name, ddddd the short date and six or
        // more the long date pattern.
        case 'd':
            if (n == 1) out += std::to_string(p.day);
            else if (n == 2) out += twoDigits(p.day);
            else if (n == 3) out += std::string(kWeekdays[static_cast<std::size_t>(p.weekday - 1)]).substr(0, 3);
            else if (n == 4) out += kWeekdays[static_cast<std::size_t>(p.weekday - 1)];
            else if (n == 5) out += ShortDate(date);
            else out += formatDate(date, "dd mmmm yyyy");
            break;
        case 'm':
            if (n == 1) out += std::to_string(p.month);
            else if (n == 2) out += twoDigits(p.month);
            else if (n == 3) out += std::string(kMonths[static_cast<std::size_t>(p.month - 1)]).substr(0, 3);
            else out += kMonths[static_cast<std::size_t>(p.month - 1)];
            break;
        // y alone is the day of the year, yy and yyy the year modulo 100 in two digits, four or
        // more the full year.
        case 'y':
            if (n == 1) out += std::to_string(dayOfYear);
            else if (n <= 3) out += twoDigits(p.year % 100);
            else out += std::to_string(p.year);
            break;
        case 'h': {
            // The 12-hour clock shows hours 0 and 12 as 12, and 13 as 1.
            const int hour = twelveHour ? (p.hour % 12 == 0 ? 12 : p.hour % 12) : p.hour;
            out += n == 1 ? std::to_string(hour) : twoDigits(hour);
            break;
        }
        case 'n':
            out += n == 1 ? std::to_string(p.minute) : twoDigits(p.minute);
            break;
        case 's':
            out += n == 1 ? std::to_string(p.second) : twoDigits(p.second);
            break;
        case 'w':
            if (n == 1) {
                out += std::to_string(p.weekday);
            } else {
                // Week 1 is the week holding 1 January, weeks start on Sunday.
                const detail::DateParts jan1 =
                    detail::splitDate(Date{static_cast<double>(detail::daysFromCivil(p.year, 1, 1))}, true);
                // jan1.weekday shifts the count so weeks break before each Sunday: with 1 January
                // a Wednesday (weekday 4), day 4 gives (4 + 2) / 7 + 1 = 1 and day 5, a Sunday,
                // gives 2.
                out += std::to_string((dayOfYear + jan1.weekday - 2) / 7 + 1);
            }
            break;
        case 'q':
            // Quarter from the month: month 11 gives 10 / 3 + 1 = 4.
            out += std::to_string((p.month - 1) / 3 + 1);
            break;
        case 'c':
            out += Variant(date).toString();
            break;
        case 't':
            out += formatDate(date, "hh:nn:ss");
            break;
        case 'a': {
            // Hours from 12 on are PM; the text before the slash shows for AM and after it for PM,
            // in the case written, so "a/p" gives "a" or "p".
            const bool pm = p.hour >= 12;
            const std::string& form = tok.text;  // "AM/PM", "am/pm", "A/P", ...
            const auto slash = form.find('/');
            out += pm ? form.substr(slash + 1) : form.substr(0, slash);
            break;
        }
        default:
            break;
        }
    }
    return out;
}

namespace {

// ---- dispatch -----------------------------------------------------------

/// A value as Format sees it: a number, or a date.
struct Formattable {
    // number holds the exact digits numeric patterns use; raw is the double that date patterns and
    // the yes/no forms read.
    Decimal number;
    double raw = 0.0;
    bool isDate = false;
    Variant source;  // its text is the text with no pattern, made only when asked for

    std::string general() const { return source.toString(); }
};

Formattable fromDouble(double v) { return {detail::toDecimal(v), v, false, Variant(v)}; }
// A date's number is its serial, so a numeric pattern formats the serial.
Formattable fromDate(Date d) { return {detail::toDecimal(d.serial), d.serial, true, Variant(d)}; }

/// Patterns known by name, as their placeholder form.
std::string_view namedPattern(std::string_view pattern) {
    struct Named {
        std::string_view name, pattern;
    };
    static constexpr std::array<Named, 9> kNamed{{{"short date", "dd/mm/yyyy"},
                                                  {"medium date", "dd-mmm-yy"},
                                                  {"long date", "dd mmmm yyyy"},
                                                  {"long time", "hh:nn:ss"},
                                                  {"medium time", "hh:nn AM/PM"},
                                                  {"short time", "hh:nn"},
                                                  {"fixed", "0.00"},
                                                  {"standard", "#,##0.00"},
                                                  {"percent", "0.00%"}}};
    // Names match whole and in any case, "Short Date" as well as "short date"; any other text
    // passes through unchanged.
    for (const Named& n : kNamed)
        if (n.name.size() == pattern.size() && startsWithIgnoreCase(pattern, 0, n.name)) return n.pattern;
    return pattern;
}

std::string formatValue(const Formattable& v, std::string_view pattern) {
    // An empty pattern gives the value's own text.
    if (pattern.empty()) return v.general();
    auto named = [&](std::string_view name) {
        return pattern.size() == name.size() && startsWithIgnoreCase(pattern, 0, name);
    };
    // "general number" on a date prints its serial; "general date" on a number reads the number as
    // a serial.
    if (named("general number")) return v.isDate ? detail::numberText(v.raw) : v.general();
    if (named("general date")) return v.isDate ? v.general() : Variant(Date{v.raw}).toString();
    // Any nonzero value counts as Yes, True or On, including the -1 that a Boolean True becomes.
    if (named("yes/no")) return v.raw != 0.0 ? "Yes" : "No";
    if (named("true/false")) return v.raw != 0.0 ? "True" : "False";
    if (named("on/off")) return v.raw != 0.0 ? "On" : "Off";
    // Named patterns are resolved before reading, so "long date" is read as a date pattern.
    const std::string_view resolved = namedPattern(pattern);
    const ReadPattern& read = readPattern(resolved);
    // A number with a date pattern is read as a date serial.
    if (read.date) return detail::formatDate(Date{v.raw}, resolved);
    return formatNumber(v.number, read.sections);
}

}  // namespace

std::string Format(double value, std::string_view pattern) { return formatValue(fromDouble(value), pattern); }

std::string Format(Date value, std::string_view pattern) { return formatValue(fromDate(value), pattern); }

std::string Format(const Variant& value, std::string_view pattern) {
    switch (value.type()) {
    // Empty and Null format as an empty string whatever the pattern.
    case VarType::Empty:
    case VarType::Null:
        return {};
    case VarType::Integer: {
        // An integer keeps its exact digits from the 64-bit value; its double serves only date and
        // yes/no patterns.
        const Formattable f{detail::toDecimal(value.asInteger()), static_cast<double>(value.asInteger()), false,
                            value};
        return formatValue(f, pattern);
    }
    case VarType::Double:
        return Format(value.asDouble(), pattern);
    case VarType::Boolean: {
        // True counts as -1 and False as 0 for patterns, while source stays the Boolean so the
        // text with no pattern is its own.
        Formattable f = fromDouble(value.asBoolean() ? -1.0 : 0.0);
        f.source = value;
        return formatValue(f, pattern);
    }
    case VarType::Date:
        return Format(value.asDate(), pattern);
    case VarType::String: {
        // Text that reads as a number (or, for a date pattern, as a date) is
        // formatted as that value; any other text comes back unchanged.
        const std::string& text = value.asString();
        if (pattern.empty()) return text;
        Date d;
        // A date pattern tries the text as a date before as a number; any other pattern tries a
        // number first and a date second.
        const bool datePattern = readPattern(namedPattern(pattern)).date;
        if (datePattern && TryParseDate(text, d)) return Format(d, pattern);
        std::optional<double> number;
        // A RuntimeError from parseNumber counts as not a number, like an empty result.
        try {
            number = detail::parseNumber(text);
        } catch (const RuntimeError&) {
            number.reset();
        }
        if (number) return Format(*number, pattern);
        if (!datePattern && TryParseDate(text, d)) return Format(d, pattern);
        return text;
    }
    }
    // Reached only for a type the switch does not list.
    return {};
}

}  // namespace vb
