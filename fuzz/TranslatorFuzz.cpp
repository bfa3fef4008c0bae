// The embedded backend given any text as a T-SQL statement, against the demo
// database. What must hold: the translator writes SQL or refuses it with
// db::Error; SQL it writes parses in SQLite (a syntax error there is the
// translator's fault); running it gives rows or db::Error. Anything else (a
// crash, a sanitizer report, another exception) is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/db/Error.h"
#include "platform/db/sqlite/Schema.h"
#include "platform/db/sqlite/SqliteBackend.h"
#include "platform/db/sqlite/Translator.h"
#include "schema/SuiteDatabase.h"

namespace {

using db::sqlite::SqliteBackend;

struct Session {
    SqliteBackend backend{fuzz::DemoDatabasePath(), [] { return vb::Date{46367.5}; }};
    // A translator of its own, to learn how many parameters a statement takes.
    db::sqlite::Schema schema{backend.handle()};
    db::sqlite::Translator translator{schema};

    Session() {
        schema::registerSuiteProcedures(backend);
        schema.setViewTyper([this](const std::string& sql, db::sqlite::TableInfo& view) {
            translator.typeView(sql, view);
        });
        fuzz::LimitWork(backend.handle());
    }
};

/// Parameter values of each kind the module binds, taken in turn.
const std::vector<vb::Variant>& sampleValues() {
    static const std::vector<vb::Variant> values = {vb::Variant(1), vb::Variant("A'b"), vb::Variant(2.5),
                                                    vb::Variant(vb::Date{46367.25}), vb::Variant(vb::Null)};
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session session;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int parameters = 0;
    try {
        parameters = session.translator.translate(text).parameterCount;
    } catch (const db::Error&) {
        return 0;
    }
    std::vector<vb::Variant> values;
    for (int i = 0; i < parameters; ++i) values.push_back(sampleValues()[static_cast<std::size_t>(i) % 5]);

    fuzz::StartInput();
    session.backend.begin();
    try {
        session.backend.query(text, values);
    } catch (const db::Error& e) {
        if (e.description().find("syntax error") != std::string::npos) {
            std::fprintf(stderr, "The translation does not parse in SQLite: %s\n%s\n",
                         e.description().c_str(), session.backend.translate(text).c_str());
            std::abort();
        }
    }
    session.backend.rollback();
    return 0;
}
