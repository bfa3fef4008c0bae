#pragma once
// The subcommands of the `despatch` program, callable without the command
// line so that tests drive them directly. Each returns the exit status.

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/Variant.h"

namespace host {

/// `despatch init --db FILE [--empty] [--scale N] [--force]`
struct InitOptions {
    std::string db;
    bool empty = false;  ///< schema only, no demo data
    long scale = 0;      ///< generated despatches on top of the demo data
    bool force = false;  ///< replace an existing file
};
int runInit(const InitOptions& options, std::ostream& out, std::ostream& err);

/// `despatch sql --db FILE` or `despatch sql --odbc "CONNECTION STRING"`:
/// T-SQL batches from `in`, separated by lines holding only GO.
struct SqlOptions {
    std::string db;
    std::string odbc;
};
int runSql(const SqlOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

/// The database file of the default mode when --db names none.
inline constexpr const char* kDefaultDatabase = "despatch.db";

/// `despatch [--db FILE | --odbc "CONN"] [--company N] [--godown N] [--user N]
/// [--financial N] [--process-date yyyy-mm-dd] [--script FILE]`: opens the
/// database (an existing suite database file, read-only when it cannot be
/// written; the default file is created with the demo data when missing; or
/// an ODBC connection), creates the module's public class by its identifier
/// through the component registry, hands it the connection and the working
/// context (the demo context by default) and calls Show: in a Qt window, or
/// headless with every user action read from the script.
struct DefaultOptions {
    std::string db = kDefaultDatabase;
    /// Set when --odbc was given, even empty (an empty string is an error,
    /// never a reason to fall back to the file).
    std::optional<std::string> odbc;
    int company = 1;
    int godown = 1;
    int user = 1;
    int financial = 1;
    std::string processDate = "2026-12-11";
    std::string script;
    /// The module library registered when the registry lacks the class
    /// (empty: the one installed beside the program).
    std::string moduleLibrary;
};
/// Exit status: 0, 1 for a failure (database, module, script file, no
/// display), 2 for a script error (unknown command, form or control,
/// unanswered question, a line too long).
int runDefault(const DefaultOptions& options, std::ostream& out, std::ostream& err);

// ---- pieces of `sql`, for tests -------------------------------------------

/// Splits a script at lines holding only GO (any letter case, blanks around
/// it allowed), as sqlcmd does; batches without any statement are dropped.
std::vector<std::string> splitBatches(std::istream& in);

/// A value as `sql` prints it: NULL, plain numbers (12, 1.5, never an
/// exponent), dates as yyyy-mm-dd hh:mm:ss.fff, bits as 1/0, texts as they are.
std::string formatValue(const vb::Variant& value);

/// The first keyword of a batch, upper-cased, after blanks and comments.
std::string leadingKeyword(std::string_view batch);

}  // namespace host
