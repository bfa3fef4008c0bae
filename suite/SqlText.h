#pragma once
// Statement building shared by the components. A component's source is an SQL
// fragment by contract: a table, a list of tables with aliases, or a table
// followed by its own WHERE clause ("lousers where userid=1").

#include <string>
#include <string_view>

namespace suite::sql {

/// Position of the first top-level WHERE keyword of a fragment (outside
/// quotes and parentheses), npos when it has none.
std::size_t findWhere(std::string_view fragment);

/// "select <fields> from <source>", filtered by the source's own WHERE and by
/// condition (both kept, joined with AND) when they are not blank.
std::string selectFrom(std::string_view fields, std::string_view source, std::string_view condition);

}  // namespace suite::sql
