/*
 * Supplies T-SQL-style text comparison for SQLite. Strings compare by code point after ASCII and
 * Latin-1 capitals are folded to lower case, and trailing spaces are ignored. compareTsql drives
 * nextFoldedCodePoint over both strings, and registerCollation installs it under kCollationName
 * through the collate adapter. upperTsql and lowerTsql change case for the same set of letters.
 */
#include "platform/db/sqlite/Collation.h"

#include <sqlite3.h>

namespace db::sqlite {

namespace {

}  // namespace

// Malformed bytes stand for themselves.
char32_t nextFoldedCodePoint(std::string_view s, std::size_t& i) {
    // The caller must keep i below s.size(); i is advanced past the bytes consumed.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return (c >= 'A' && c <= 'Z') ? char32_t(c + 32) : char32_t(c);
    }
    char32_t cp = c;
    int extra = 0;
    if ((c & 0xE0) == 0xC0) cp = c & 0x1F, extra = 1;
    else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, extra = 2;
    else if ((c & 0xF8) == 0xF0) cp = c & 0x07, extra = 3;
    std::size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        // A missing or bad continuation byte makes the lead byte its own value and advances i by
        // only one byte.
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    i = j;
    // Folds U+00C0..U+00DE except U+00D7, the multiplication sign; for example U+00C9 becomes
    // U+00E9.
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) cp += 0x20;
    return cp;
}

namespace {

std::size_t withoutTrailingBlanks(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return n;
}

int collate(void*, int na, const void* a, int nb, const void* b) {
    return compareTsql(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(na)),
                       std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(nb)));
}

std::string mapCase(std::string_view text, bool upper) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (c < 0x80) {
            if (upper && c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 32);
            if (!upper && c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00C0..U+00DE and U+00E0..U+00FE: second byte 0x80..0x9E / 0xA0..0xBE.
            const unsigned char d = static_cast<unsigned char>(out[i + 1]);
            // For example é (C3 A9) becomes É (C3 89); B7 and 97 are the division and
            // multiplication signs, which are left alone.
            if (upper && d >= 0xA0 && d <= 0xBE && d != 0xB7) out[i + 1] = static_cast<char>(d - 0x20);
            if (!upper && d >= 0x80 && d <= 0x9E && d != 0x97) out[i + 1] = static_cast<char>(d + 0x20);
            // Skips the second byte so it is not read again as a lead byte.
            ++i;
        }
    }
    return out;
}

}  // namespace

int compareTsql(std::string_view a, std::string_view b) {
    // Trailing spaces are ignored, so "ab  " equals "ab".
    a = a.substr(0, withoutTrailingBlanks(a));
    b = b.substr(0, withoutTrailingBlanks(b));
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = nextFoldedCodePoint(a, i);
        const char32_t y = nextFoldedCodePoint(b, j);
        if (x != y) return x < y ? -1 : 1;
    }
    // When one string is a prefix of the other, the shorter one sorts first.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

std::string upperTsql(std::string_view text) { return mapCase(text, true); }
std::string lowerTsql(std::string_view text) { return mapCase(text, false); }

void registerCollation(sqlite3* db) {
    sqlite3_create_collation_v2(db, kCollationName, SQLITE_UTF8, nullptr, &collate, nullptr);
}

}  // namespace db::sqlite
