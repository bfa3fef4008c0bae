#pragma once
// SQL Server's default collation for the embedded database: letters compare
// without regard to case (ASCII and Latin-1), accents count, and trailing
// blanks are ignored, so 'abc' = 'ABC  '. Registered on every connection as
// TSQL; text columns are declared COLLATE TSQL.

#include <string>
#include <string_view>

struct sqlite3;

namespace db::sqlite {

inline constexpr const char* kCollationName = "TSQL";

/// <0, 0 or >0 as a sorts before, equal to or after b.
int compareTsql(std::string_view a, std::string_view b);
/// Upper/lower case of ASCII and Latin-1 letters in UTF-8 text (SQL Server's
/// UPPER and LOWER under the default code page).
std::string upperTsql(std::string_view text);
std::string lowerTsql(std::string_view text);

/// The next code point of UTF-8 text from byte i (advanced past it), ASCII
/// and Latin-1 letters folded to lower case: what the collation compares.
char32_t nextFoldedCodePoint(std::string_view text, std::size_t& i);

/// Registers the collation on a connection.
void registerCollation(sqlite3* db);

}  // namespace db::sqlite
