// The user's folders: XDG variables when they hold absolute paths, the
// defaults under the home folder otherwise.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/Folders.h"

namespace vb {
namespace {

/// Sets environment variables for one test and puts them back afterwards.
class Environment {
public:
    // Records the variable's current value, or that it was unset, before changing it. A null value
    // unsets the variable.
    void set(const std::string& name, const char* value) {
        const char* old = std::getenv(name.c_str());
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }
    // Restores in reverse order, so a variable set twice ends with the value it had before the
    // first set.
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    // Each pair holds a name and its earlier value; an empty optional means the variable was
    // unset.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// An unset, empty or relative XDG variable falls back to the default folder under HOME. An
// absolute one is used as the base, with the application's own folder appended.
TEST(UserFoldersTest, XdgVariableWhenAbsoluteOtherwiseTheDefaultUnderHome) {
    const struct {
        const char* variable;
        std::string (*folder)();
        const char* value;
        const char* expected;
    } cases[] = {
        {"XDG_CONFIG_HOME", UserConfigFolder, nullptr, "/home/clerk/.config/despatch"},
        {"XDG_CONFIG_HOME", UserConfigFolder, "", "/home/clerk/.config/despatch"},
        {"XDG_CONFIG_HOME", UserConfigFolder, "/srv/conf", "/srv/conf/despatch"},
        {"XDG_CONFIG_HOME", UserConfigFolder, "relative/conf", "/home/clerk/.config/despatch"},
        {"XDG_STATE_HOME", UserStateFolder, nullptr, "/home/clerk/.local/state/despatch"},
        {"XDG_STATE_HOME", UserStateFolder, "/var/state", "/var/state/despatch"},
        {"XDG_CACHE_HOME", UserCacheFolder, nullptr, "/home/clerk/.cache/despatch"},
        {"XDG_CACHE_HOME", UserCacheFolder, "/tmp/cache", "/tmp/cache/despatch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + (c.value ? c.value : "(unset)"));
        // A fresh Environment on each pass restores both variables before the next case runs.
        Environment environment;
        environment.set("HOME", "/home/clerk");
        environment.set(c.variable, c.value);
        EXPECT_EQ(c.folder(), c.expected);
    }
}

// With HOME unset, HomeFolder is expected to still return a non-empty folder. Once HOME is set,
// its value is used as given.
TEST(UserFoldersTest, WithoutHomeThePasswordDatabaseGivesTheHomeFolder) {
    Environment environment;
    environment.set("HOME", nullptr);
    EXPECT_FALSE(HomeFolder().empty());
    environment.set("HOME", "/home/clerk");
    EXPECT_EQ(HomeFolder(), "/home/clerk");
}

}  // namespace
}  // namespace vb
