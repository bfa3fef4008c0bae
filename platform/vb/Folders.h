#pragma once
// Where the program keeps a user's files on Linux, after the XDG base
// directory rules: each folder is the environment variable's value when it
// holds an absolute path, otherwise its default under the home folder, with
// the program's own subfolder "despatch" added.
//
//   configuration  $XDG_CONFIG_HOME/despatch  (~/.config/despatch)       settings, component registry
//   state          $XDG_STATE_HOME/despatch   (~/.local/state/despatch)  error log
//   cache          $XDG_CACHE_HOME/despatch   (~/.cache/despatch)        prints made to be looked at
//
// Nothing here creates a folder: whoever writes a file there does.

#include <string>

namespace vb {

/// $HOME, otherwise the user's entry in the password database, otherwise ".".
std::string HomeFolder();

std::string UserConfigFolder();
std::string UserStateFolder();
std::string UserCacheFolder();

}  // namespace vb
