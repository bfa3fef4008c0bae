#pragma once
// Drives a whole session from a script: one command per line, acting on the
// loaded forms as a user would (docs/SCRIPTING.md describes the language).
// The host calls runScript with a start function that calls the module's
// Show; Show's modal loop is the runner's, so every user action of the
// session comes from the script.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

namespace forms {

class HeadlessPlatform;

struct ScriptOptions {
    /// The script's name in error messages ("file:line: ...").
    std::string name = "script";
    /// Where errors go; nullptr writes them to the output stream.
    std::ostream* errors = nullptr;
};

/// The longest line a script may hold; a longer one is a script error.
inline constexpr std::size_t kMaxScriptLine = 65536;

/// Exit status of a script run.
inline constexpr int kScriptOk = 0;
/// An exception other than a script error escaped the module's code.
inline constexpr int kScriptFailed = 1;
/// A script error: unknown command, form or control, unanswered question...
inline constexpr int kScriptError = 2;

/// Runs the script: installs platform as the current platform for the run,
/// calls start() (which normally shows the first window modally, the modal
/// loop then reading the script), reads any commands left after start()
/// returns, and closes forms still open at the end as their close box would.
/// Returns kScriptOk, kScriptError (with "name:line: message" written to the
/// errors stream) or kScriptFailed.
int runScript(std::istream& script, std::ostream& out, HeadlessPlatform& platform,
              std::function<void()> start, const ScriptOptions& options = {});

}  // namespace forms
