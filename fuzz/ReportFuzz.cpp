// The report file reader given any file, and what it reads run against the
// demo database. What must hold: reading gives a definition or
// ReportFileError; running it gives a document, ReportFileError (a
// reference to something the report does not have) or db::Error (a query
// the database refuses). Anything else is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/report/ReportFile.h"
#include "schema/SuiteDatabase.h"

namespace {

db::Connection& connection() {
    static db::Connection c = [] {
        auto backend = std::make_unique<db::sqlite::SqliteBackend>(fuzz::DemoDatabasePath());
        schema::registerSuiteProcedures(*backend);
        fuzz::LimitWork(backend->handle());
        return db::Connection(std::move(backend));
    }();
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    report::ReportDefinition definition;
    try {
        definition = report::ParseReport(text, "fuzz.rpt");
    } catch (const report::ReportFileError&) {
        return 0;
    }
    // The despatch note's parameters: godown, title, unused, first despatch,
    // user, last despatch.
    static const std::vector<vb::Variant> parameters = {vb::Variant(1),      vb::Variant("Despatch Note"),
                                                        vb::Variant(""),     vb::Variant(1),
                                                        vb::Variant("clerk"), vb::Variant(3)};
    fuzz::StartInput();
    try {
        report::RunReport(definition, connection(), parameters);
    } catch (const report::ReportFileError&) {
    } catch (const db::Error&) {
    }
    return 0;
}
