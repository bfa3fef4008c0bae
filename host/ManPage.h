#pragma once
// The manual page despatch(1), written from the program's own option table:
// the page and `despatch --help` cannot disagree about an option.

#include <string>

namespace CLI {
class App;
}

namespace host {

/// The page in troff's man macros: synopsis, every option of the program and
/// of each subcommand with its help text and default, the environment
/// variables and the files the program reads and writes.
std::string manPage(const CLI::App& app);

}  // namespace host
