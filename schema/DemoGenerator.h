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

/// Adds `count` despatches of godown 1, each of one to three lines of
/// distinct plain items, with its despatched special invoice, location issue
/// details and stock movement record; every seventh posted. The despatches
/// spread over the demo's plain items and count / 5 generated ones (at most
/// 2,000, stocked in both godowns) and over the department's shops and
/// count / 50 generated ones (at most 200). Adds count / 10 confirmed pending
/// invoices, at most 200: open work does not grow with the history. Every
/// despatched quantity is matched by a location arrival, so godown stock stays
/// equal to arrivals minus issues. Dates lie after the register's lower bound
/// for `processDate` and not after it. Needs the demo masters.
GeneratedData generateDespatches(db::sqlite::SqliteBackend& backend, long count, vb::Date processDate);

/// Adds a confirmed pending special invoice of the shop with `lines` plain
/// lines of distinct items stocked in the godown (1 to 5 pieces each), and
/// returns its id. Throws std::invalid_argument when the godown stocks fewer
/// plain items than that (generate despatches first).
long addLongInvoice(db::sqlite::SqliteBackend& backend, int godownId, int shopId, int lines);

}  // namespace schema
