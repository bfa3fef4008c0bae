#pragma once
// The SQL scripts of schema/sqlite and schema/tsql, compiled into the library.

#include <span>
#include <string_view>

namespace schema {

struct EmbeddedScript {
    std::string_view name;  ///< path below schema/, e.g. "sqlite/schema.sql"
    std::string_view text;
};

/// Every script, sorted by name.
std::span<const EmbeddedScript> embeddedScripts();

}  // namespace schema
