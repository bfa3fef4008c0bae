/*
 * Turns a statement's text into a flat vector of tokens in one left-to-right pass. Whitespace and
 * both comment styles are skipped, and each other lexeme is classified by its first character. A
 * closing End token at the statement's length is always appended, so a reader can look past the
 * last real token without going out of range. Malformed input (an unterminated comment, string or
 * quoted name, or a character outside the accepted symbols) aborts with a kErrCommand error rather
 * than returning a partial list.
 */
#include "platform/db/sqlite/Lexer.h"

#include <cctype>

#include "platform/db/Error.h"
#include "platform/db/sqlite/Schema.h"

namespace db::sqlite {

namespace {

// Any byte of 0x80 or above counts as a letter, so UTF-8 encoded names pass through byte by byte
// without being decoded.
bool wordStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '#' ||
           static_cast<unsigned char>(c) >= 0x80;
}
// Digits and '$' may continue a word but not begin one; a leading digit goes to the number branch
// instead.
bool wordPart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '#' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

[[noreturn]] void syntaxError(const std::string& what) {
    throw Error(kErrCommand, "SQLite", "Incorrect syntax: " + what + ".");
}

}  // namespace

bool Token::isWord(std::string_view word) const { return kind == Kind::Word && equalsIgnoreCase(text, word); }

std::vector<Token> tokenize(std::string_view sql) {
    std::vector<Token> out;
    std::size_t i = 0;
    const std::size_t n = sql.size();
    while (i < n) {
        const char c = sql[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // A -- comment runs up to the newline, which the whitespace test then skips; at the end of
        // the text without a newline it simply ends the loop.
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const std::size_t end = sql.find("*/", i + 2);
            if (end == std::string_view::npos) syntaxError("unterminated comment");
            i = end + 2;
            continue;
        }
        Token t;
        t.offset = i;
        // The N prefix is skipped only when a quote follows it directly, so a word such as Name
        // still lexes as a word; the token's offset stays at the N.
        if ((c == 'N' || c == 'n') && i + 1 < n && sql[i + 1] == '\'') ++i;  // N'unicode'
        if (sql[i] == '\'') {
            t.kind = Token::Kind::String;
            ++i;
            for (;;) {
                if (i >= n) syntaxError("unclosed quotation mark after the character string");
                // Two apostrophes in a row stand for one literal apostrophe: 'it''s' yields it's.
                if (sql[i] == '\'') {
                    if (i + 1 < n && sql[i + 1] == '\'') {
                        t.text += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t.text += sql[i++];
            }
        } else if (c == '[' || c == '"' || c == '`') {
            // Brackets close with ']', while double quotes and backticks close with themselves. A
            // doubled closer is literal, so [a]]b] names a]b.
            const char close = c == '[' ? ']' : c;
            t.kind = Token::Kind::QuotedName;
            ++i;
            for (;;) {
                if (i >= n) syntaxError("unclosed quoted name");
                if (sql[i] == close) {
                    if (i + 1 < n && sql[i + 1] == close) {
                        t.text += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t.text += sql[i++];
            }
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
            // A '.' followed by a digit starts a number, so .5 is a Number, while a lone '.' falls
            // through to Symbol for qualified names.
            t.kind = Token::Kind::Number;
            while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) t.text += sql[i++];
            if (i < n && sql[i] == '.') {
                t.text += sql[i++];
                while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) t.text += sql[i++];
            }
            // The exponent is taken only if digits follow e/E and an optional sign; otherwise 1e
            // stops at 1 and e becomes the next word token.
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                std::size_t j = i + 1;
                if (j < n && (sql[j] == '+' || sql[j] == '-')) ++j;
                if (j < n && std::isdigit(static_cast<unsigned char>(sql[j]))) {
                    t.text += sql.substr(i, j - i);
                    i = j;
                    while (i < n && std::isdigit(static_cast<unsigned char>(sql[i]))) t.text += sql[i++];
                }
            }
        } else if (wordStart(c)) {
            t.kind = Token::Kind::Word;
            while (i < n && wordPart(sql[i])) t.text += sql[i++];
        } else if (c == '@') {
            // The leading @ or @@ stays in the text, so @@rowcount keeps both signs.
            t.kind = Token::Kind::Variable;
            while (i < n && (sql[i] == '@' || wordPart(sql[i]))) t.text += sql[i++];
        } else if (c == '?') {
            t.kind = Token::Kind::Parameter;
            t.text = "?";
            ++i;
        } else {
            t.kind = Token::Kind::Symbol;
            // Two-character operators are tried first, so "<=" is not split into '<' and '='.
            static constexpr std::string_view kTwo[] = {"<=", ">=", "<>", "!=", "!<", "!>", "||"};
            bool two = false;
            for (auto s : kTwo)
                if (sql.substr(i, 2) == s) {
                    t.text = std::string(s);
                    i += 2;
                    two = true;
                    break;
                }
            if (!two) {
                static constexpr std::string_view kOne = "(),.*+-/%=<>;~&|^";
                // Any other character, such as '{' or a lone '!', is a syntax error.
                if (kOne.find(c) == std::string_view::npos)
                    syntaxError(std::string("unexpected character '") + c + "'");
                t.text = std::string(1, c);
                ++i;
            }
        }
        out.push_back(std::move(t));
    }
    // The End token carries offset n, so errors at the end still point into the statement, and
    // every result holds at least this one token.
    Token end;
    end.offset = n;
    out.push_back(end);
    return out;
}

}  // namespace db::sqlite
