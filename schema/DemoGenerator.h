#pragma once
// Large data sets for benchmarks: many saved despatches and pending invoices in
// godown 1 of the demo data, dated inside the register's date window.

#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/vb/Variant.h"

namespace schema {

struct GeneratedData {
    long despatches = 0;
    long invoices = 0;  ///< pending special invoices added
};

/// Adds `count` despatches of godown 1 (one to three lines of plain items,
/// each with its despatched special invoice, location issue details and stock
/// movement record; every seventh posted) and count / 10 confirmed pending
/// invoices. Every despatched quantity is matched by a location arrival, so
/// godown stock stays equal to arrivals minus issues. Dates lie after the
/// register's lower bound for `processDate` and not after it. Needs the demo
/// masters; runs in one transaction.
GeneratedData generateDespatches(db::sqlite::SqliteBackend& backend, long count, vb::Date processDate);

}  // namespace schema
