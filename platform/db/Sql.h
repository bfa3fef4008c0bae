#pragma once
// Building SQL text from outside values. Every text value that is pasted into
// a statement goes through quote(), so that an apostrophe in a name or a
// remark can never end the literal and change what the statement does.

#include <string>
#include <string_view>

namespace db {

/// The text as a SQL string literal: enclosed in apostrophes, each apostrophe
/// inside doubled ("it's" gives 'it''s').
std::string quote(std::string_view text);

}  // namespace db
