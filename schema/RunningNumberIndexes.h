#pragma once
// Indexes that let SQLite find a godown's largest running despatch number
// without reading all of the godown's numbers.
//
// The entry form numbers a new despatch one above the largest number that
// follows the godown's prefix (see LargestRunningNumber). That statement takes
// the maximum of an expression over the godown's despatch numbers; SQLite can
// read such a maximum from the top of an index only when the index holds the
// same expression, under a condition the statement's own conditions imply.
// The expression and the condition hold the godown and its prefix, so each
// prefix of each godown has its own index. SQL Server cannot index the expression (a filtered index takes no
// functions): there the statement reads the godown's numbers over uxDespatchNo.

#include <string>
#include <string_view>

#include "platform/db/sqlite/SqliteBackend.h"

namespace schema {

/// The name of the index of a godown's prefix: the godown and the prefix's
/// bytes in hexadecimal after a fixed stem, so that any prefix gives a plain
/// identifier.
std::string runningNumberIndexName(int godownId, std::string_view prefix);

/// CREATE INDEX for a godown's prefix. It holds the godown's despatch numbers
/// that begin with the prefix and go on with a number: the rows the godown's
/// numbering statement converts and takes the maximum of, and no others. The
/// condition is tested before the number is converted, so a number of another
/// form, or of another godown, saves as before; a number the numbering could
/// not read (the prefix and "1.5") is refused with the conversion error the
/// numbering would have given.
std::string runningNumberIndex(int godownId, std::string_view prefix);

/// Adds the index of every godown's despatch prefix in aPrefix that has none
/// yet; a prefix set up after the file was made gets its index the next time
/// the file is opened for writing.
void indexRunningNumbers(db::sqlite::SqliteBackend& backend);

}  // namespace schema
