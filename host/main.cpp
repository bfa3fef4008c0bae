// The `despatch` program: the host of the special despatch module.
//   despatch [--db FILE | --odbc "CONN"] [--company N] [--godown N] [--user N]
//            [--financial N] [--process-date yyyy-mm-dd] [--script FILE]
//                                             show the register (window or script)
//   despatch init --db FILE [--empty] [--scale N] [--force]
//   despatch sql (--db FILE | --odbc "CONNECTION STRING") < batches.sql

#include <CLI/CLI.hpp>

#include <iostream>

#include "host/Commands.h"
#include "host/ManPage.h"

namespace {

// CLI11 reads an empty value ("--user \"\"", an unset variable in a start-up
// script) as 0; an id must be written out.
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("an empty value is not a number") : std::string(); },
    "", "not empty");

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Godown special despatch to shop"};
    app.require_subcommand(0, 1);

    host::DefaultOptions defaults;
    auto* defaultDb =
        app.add_option("--db", defaults.db,
                       "Suite database file (the default one is created with the demo data when missing)")
            ->capture_default_str();
    std::string odbc;
    auto* defaultOdbc = app.add_option("--odbc", odbc, "ODBC connection string of the suite database");
    defaultDb->excludes(defaultOdbc);
    defaultOdbc->excludes(defaultDb);
    app.add_option("--company", defaults.company, "Working company id")->check(kNotEmpty)->capture_default_str();
    app.add_option("--godown", defaults.godown, "Working godown id")->check(kNotEmpty)->capture_default_str();
    app.add_option("--user", defaults.user, "Logged-in user id")->check(kNotEmpty)->capture_default_str();
    app.add_option("--financial", defaults.financial, "Working financial year id")->check(kNotEmpty)->capture_default_str();
    app.add_option("--process-date", defaults.processDate, "Process date, yyyy-mm-dd")->capture_default_str();
    app.add_option("--script", defaults.script, "Run headless, reading every user action from this script");
    app.add_option("--module", defaults.moduleLibrary,
                   "Module library to register when the component registry lacks it");

    host::InitOptions init;
    auto* initCommand = app.add_subcommand("init", "Create a suite database file");
    initCommand->add_option("--db", init.db, "Database file to create")->required();
    initCommand->add_flag("--empty", init.empty, "Schema only, without the demo data");
    initCommand->add_option("--scale", init.scale, "Generated despatches added to the demo data")
        ->check(kNotEmpty)
        ->check(CLI::NonNegativeNumber);
    initCommand->add_flag("--force", init.force, "Replace an existing file");

    host::SqlOptions sql;
    auto* sqlCommand = app.add_subcommand("sql", "Run T-SQL batches from standard input (GO separates them)");
    auto* sqlDb = sqlCommand->add_option("--db", sql.db, "Suite database file");
    auto* sqlOdbc = sqlCommand->add_option("--odbc", sql.odbc, "ODBC connection string");
    sqlDb->excludes(sqlOdbc);
    sqlOdbc->excludes(sqlDb);

    // The manual page is written from this same table; the build makes despatch.1 with it.
    bool man = false;
    app.add_flag("--man", man, "Print the manual page (troff) and stop")->group("");

    CLI11_PARSE(app, argc, argv);
    if (man) {
        std::cout << host::manPage(app);
        return 0;
    }

    if (*initCommand) return host::runInit(init, std::cout, std::cerr);
    if (*sqlCommand) return host::runSql(sql, std::cin, std::cout, std::cerr);
    // Given at all, even empty: an empty connection string is an error, not the demo file.
    if (defaultOdbc->count() > 0) defaults.odbc = odbc;
    return host::runDefault(defaults, std::cout, std::cerr);
}
