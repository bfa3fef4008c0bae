#include "platform/vb/Folders.h"

#include <cstdlib>
#include <filesystem>

#include <pwd.h>
#include <unistd.h>

namespace vb {
namespace {

constexpr const char* kProgramFolder = "despatch";

/// The folder an XDG variable names, or its default below the home folder;
/// a relative value is not a valid one and is ignored, as the rules say.
std::string userFolder(const char* variable, const char* defaultBelowHome) {
    namespace fs = std::filesystem;
    if (const char* value = std::getenv(variable); value && *value && fs::path(value).is_absolute())
        return (fs::path(value) / kProgramFolder).string();
    return (fs::path(HomeFolder()) / defaultBelowHome / kProgramFolder).string();
}

}  // namespace

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string UserConfigFolder() { return userFolder("XDG_CONFIG_HOME", ".config"); }
std::string UserStateFolder() { return userFolder("XDG_STATE_HOME", ".local/state"); }
std::string UserCacheFolder() { return userFolder("XDG_CACHE_HOME", ".cache"); }

}  // namespace vb
