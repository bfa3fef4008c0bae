// Whether a window can be shown, decided before QApplication would abort.

#include <map>

#include <gtest/gtest.h>

#include "platform/qt/Display.h"

namespace qtfront {
namespace {

// One scenario: a name for failure messages, the environment variables the check may see, the
// platform given on the command line (empty when none) and whether a window is expected to be
// showable.
struct DisplayCase {
    const char* name;
    std::map<std::string, std::string> env;
    std::string platformArgument;
    bool available;
};

TEST(DisplayAvailable, DependsOnThePlatformAndItsDisplayServer) {
    const DisplayCase cases[] = {
        {"nothing set", {}, "", false},
        {"X display", {{"DISPLAY", ":0"}}, "", true},
        {"empty DISPLAY", {{"DISPLAY", ""}}, "", false},
        {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, "", true},
        {"offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}, "", true},
        {"minimal", {{"QT_QPA_PLATFORM", "minimal"}}, "", true},
        {"xcb without X", {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "w"}}, "", false},
        {"xcb with X", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}}, "", true},
        {"wayland without it", {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":1"}}, "", false},
        {"fallback list", {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":1"}}, "", true},
        {"plugin options", {{"QT_QPA_PLATFORM", "xcb:nomitshm"}, {"DISPLAY", ":1"}}, "", true},
        {"argument wins", {{"QT_QPA_PLATFORM", "xcb"}}, "offscreen", true},
        {"argument needs X", {{"QT_QPA_PLATFORM", "offscreen"}}, "xcb", false},
    };
    for (const DisplayCase& c : cases) {
        // The lookup reads only the case's map, so the check never sees the real process
        // environment; an absent variable yields nullopt, which the cases keep apart from a
        // variable set to an empty string ("empty DISPLAY").
        const auto lookup = [&c](const char* name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(displayAvailable(lookup, c.platformArgument), c.available) << c.name;
    }
}

TEST(DisplayAvailable, TheMessagePointsAtTheHeadlessMode) {
    // Both substrings may appear anywhere in the message; it has to name the script option so that
    // a user without a display learns how to run without a window.
    EXPECT_NE(noDisplayMessage().find("--script FILE"), std::string::npos);
    EXPECT_NE(noDisplayMessage().find("No display"), std::string::npos);
}

}  // namespace
}  // namespace qtfront
