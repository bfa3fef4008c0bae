#pragma once
// Tokens of a T-SQL statement (also of the SQLite view definitions the
// schema is read from: `||` is accepted).

#include <string>
#include <string_view>
#include <vector>

namespace db::sqlite {

struct Token {
    enum class Kind { Word, QuotedName, Number, String, Parameter, Variable, Symbol, End };
    Kind kind = Kind::End;
    /// Word/QuotedName: the name (brackets removed); Number: as written;
    /// String: the value (quotes removed, doubled apostrophes undone);
    /// Symbol: the operator ("(", "<=", "||", ...).
    std::string text;
    std::size_t offset = 0;  // in the statement, for messages

    bool isWord(std::string_view word) const;  // case-insensitive, bare words only
    bool isSymbol(std::string_view s) const { return kind == Kind::Symbol && text == s; }
};

/// Splits a statement into tokens, comments dropped. Throws db::Error
/// (kErrCommand) for an unterminated string or name.
std::vector<Token> tokenize(std::string_view sql);

}  // namespace db::sqlite
