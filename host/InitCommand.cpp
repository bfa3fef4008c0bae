/*
 * Runs the init subcommand. It turns the options into schema creation options, creates the
 * database file, and prints a summary line. It returns 0 on success, 2 when no file is named, and
 * 1 when creation throws.
 */
#include <exception>
#include <ostream>

#include "host/Commands.h"
#include "platform/db/Error.h"
#include "schema/SuiteDatabase.h"

namespace host {

int runInit(const InitOptions& options, std::ostream& out, std::ostream& err) {
    // A missing file name is a usage error, so it gets status 2 and not the failure status 1.
    if (options.db.empty()) {
        err << "despatch init: --db FILE is required\n";
        return 2;
    }
    schema::CreateOptions create;
    create.demo = !options.empty;
    create.force = options.force;
    create.scale = options.scale;
    try {
        schema::createSuiteDatabase(options.db, create);
    } catch (const schema::DatabaseExists& e) {
        err << "despatch init: " << e.what() << "\n";
        return 1;
    } catch (const db::Error& e) {
        err << "despatch init: error " << e.number() << ": " << e.description() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "despatch init: " << e.what() << "\n";
        return 1;
    }
    out << "Created " << options.db << ": suite schema";
    if (create.demo) out << ", demo data";
    // A scale of zero or less adds nothing. For example, scale 0 with demo data prints "Created
    // x.db: suite schema, demo data".
    if (create.scale > 0) out << ", " << create.scale << " generated despatches";
    out << "\n";
    return 0;
}

}  // namespace host
