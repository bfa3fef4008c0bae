#pragma once
// A recursive-descent parser for the T-SQL subset the module's statements use.

#include <string_view>

#include "platform/db/sqlite/Ast.h"

namespace db::sqlite {

/// Parses one statement (a trailing ';' allowed). Throws db::Error:
/// kErrUnsupportedSql for T-SQL outside the subset ("Unsupported T-SQL
/// construct: <construct>"), kErrCommand for text that is not SQL at all.
ast::Statement parseStatement(std::string_view sql);

/// Parses the SELECT of a view definition ("CREATE VIEW v AS SELECT ...").
ast::Statement parseViewDefinition(std::string_view sql);

/// The error for a construct the translator does not handle.
[[noreturn]] void unsupported(const std::string& construct);

}  // namespace db::sqlite
