/*
 * Builds a troff man page from the program's CLI11 description. It writes a header and a synopsis
 * line for the program and each subcommand. Next come the program's listed options, then each
 * subcommand's description and options, then fixed exit-status, environment and files sections.
 * Every text taken from the parser passes through roff, so its backslashes, minus signs and
 * leading dots or quotes do not act as troff requests. The files section has the installation
 * folders put in for its placeholders.
 */
#include "host/ManPage.h"

#include <CLI/CLI.hpp>

#include <sstream>
#include <string_view>

namespace host {
namespace {

/// Text as troff shows it: backslashes and minus signs escaped, and no line
/// starting with a control character.
std::string roff(std::string_view text) {
    std::string out;
    // Starts true so that the text's very first character is also checked.
    bool lineStart = true;
    for (const char c : text) {
        // A zero-width \& in front keeps a leading dot or quote from being read as a troff
        // request.
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else out += c;
        // Only the character right after a newline starts a line.
        lineStart = c == '\n';
    }
    return out;
}

// This leaves out options in an empty group, which CLI11 hides from help, and leaves out
// positional arguments.
bool listed(const CLI::Option* option) { return !option->get_group().empty() && option->nonpositional(); }

/// One option: its names, its value and default, then its help text.
void writeOption(std::ostream& out, const CLI::Option* option) {
    out << ".TP\n\\fB" << roff(option->get_name(false, true)) << "\\fR";
    // Flags have a type size of 0 and take no value, so only options that take a value show a
    // value name.
    if (option->get_type_size() != 0 && !option->get_type_name().empty())
        out << " \\fI" << roff(option->get_type_name()) << "\\fR";
    out << "\n" << roff(option->get_description());
    if (option->get_required()) out << " (required)";
    if (!option->get_default_str().empty()) out << " (default: " << roff(option->get_default_str()) << ")";
    out << "\n";
}

void writeOptions(std::ostream& out, const CLI::App& app) {
    for (const CLI::Option* option : app.get_options(listed)) writeOption(out, option);
}

constexpr std::string_view kEnvironment = R"(.TP
.B DESPATCH_SETTINGS
The settings file to read instead of the user's or the installation's.
.TP
.B DESPATCH_COMPONENT_REGISTRY
The component registry file.
.TP
.B DESPATCH_ERROR_LOG
The error log file.
.TP
.B DESPATCH_ODBC_PWD
The password for an ODBC connection string that names none, so that it stays off the command line.
.TP
.BR XDG_CONFIG_HOME ", " XDG_STATE_HOME ", " XDG_CACHE_HOME
Where the user's folders below are; absolute paths only, as the XDG base directory rules say.
)";

/// The files; @DATA@ and @LIB@ stand for the installation's folders.
constexpr std::string_view kFiles = R"(.TP
.I ~/.config/despatch/ShopSetting.txt
The user's settings: negative stock, the text print's layout, first-expiry proposal.
Read when DESPATCH_SETTINGS names no file; otherwise the installation's default is read.
.TP
.I @DATA@/ShopSetting.txt
The installation's default settings; every key, negative stock blocked.
.TP
.I ~/.config/despatch/components.registry
The component registry: which library serves the module's class. The program registers the module installed beside it when the entry is missing.
.TP
.I ~/.local/state/despatch/despatch-errors.log
The error log, one line per reported error (the database's suiErrorLog gets the same).
.TP
.I ~/.cache/despatch/
The despatch note printed "To Screen".
.TP
.I @DATA@/tsql/
The T-SQL scripts that create the suite's tables, views and stored procedure on SQL Server.
.TP
.I @LIB@/
The module's library and the platform library.
)";

std::string replaced(std::string text, std::string_view placeholder, std::string_view value) {
    // Each search resumes after the inserted value, so a value holding the placeholder is not
    // replaced again. For example, "@DATA@/a" with "/usr/share" replaces at 0, then searches from
    // 10.
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace

std::string manPage(const CLI::App& app) {
    std::ostringstream out;
    out << ".TH DESPATCH 1 \"\" \"despatch\" \"User Commands\"\n"
        << ".SH NAME\ndespatch \\- " << roff(app.get_description()) << "\n"
        << ".SH SYNOPSIS\n.B despatch\n[\\fIOPTIONS\\fR]\n";
    // An empty filter returns every subcommand.
    for (const CLI::App* command : app.get_subcommands({}))
        out << ".br\n.B despatch " << roff(command->get_name()) << "\n[\\fIOPTIONS\\fR]\n";
    out << ".SH DESCRIPTION\n"
        << "Without a command, opens the suite database, creates the special despatch module through the "
           "component registry and shows its register: in a window, or headless with every user action read "
           "from a script.\n"
        << ".SH OPTIONS\n";
    writeOptions(out, app);
    out << ".SH COMMANDS\n";
    for (const CLI::App* command : app.get_subcommands({})) {
        out << ".SS " << roff(command->get_name()) << "\n" << roff(command->get_description()) << "\n";
        writeOptions(out, *command);
    }
    out << ".SH EXIT STATUS\n0 on success, 1 on a failure (database, module, no display), "
           "2 on a script error.\n"
        << ".SH ENVIRONMENT\n"
        << kEnvironment << ".SH FILES\n"
        << replaced(replaced(std::string(kFiles), "@DATA@", DESPATCH_INSTALL_DATA_DIR), "@LIB@",
                    DESPATCH_INSTALL_LIBRARY_DIR);
    return out.str();
}

}  // namespace host
