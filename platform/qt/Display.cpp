/*
 * Decides whether Qt could open a window. The platform list comes from the command line, or else
 * from QT_QPA_PLATFORM, and each entry is checked against the DISPLAY and WAYLAND_DISPLAY
 * variables. Those variables are read through a lookup function, so the rule can be run against
 * any environment.
 */
#include "platform/qt/Display.h"

#include <cstdlib>

namespace qtfront {

namespace {

bool isSet(const EnvironmentLookup& env, const char* name) {
    const std::optional<std::string> value = env(name);
    // A variable set to an empty string counts as unset, so an empty DISPLAY does not count as an
    // X display.
    return value && !value->empty();
}

/// The platform plug-in's name without its options ("xcb:foo=1" is "xcb").
std::string pluginName(std::string platformName) {
    const auto colon = platformName.find(':');
    if (colon != std::string::npos) platformName.erase(colon);
    return platformName;
}

}  // namespace

bool displayAvailable(const EnvironmentLookup& env, const std::string& platformArgument) {
    std::string platform = platformArgument;
    if (platform.empty()) platform = env("QT_QPA_PLATFORM").value_or("");
    // Qt tries each plug-in of a ";"-separated list in turn.
    std::size_t start = 0;
    const bool hasX = isSet(env, "DISPLAY");
    const bool hasWayland = isSet(env, "WAYLAND_DISPLAY");
    if (platform.empty()) return hasX || hasWayland;
    // Each ';'-separated entry is tried in turn, and start can reach size()+1 so a trailing empty
    // entry is visited and skipped. Example: with only DISPLAY set, "wayland-egl;xcb" fails its
    // first entry and then returns true on xcb.
    while (start <= platform.size()) {
        std::size_t end = platform.find(';', start);
        if (end == std::string::npos) end = platform.size();
        const std::string name = pluginName(platform.substr(start, end - start));
        if (name == "xcb") {
            if (hasX) return true;
        } else if (name.rfind("wayland", 0) == 0) {
            if (hasWayland) return true;
        } else if (!name.empty()) {
            // offscreen, minimal, vnc, eglfs, linuxfb... draw without a display server.
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool displayAvailable(const std::string& platformArgument) {
    return displayAvailable(
        [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            if (!value) return std::nullopt;
            return std::string(value);
        },
        platformArgument);
}

std::string noDisplayMessage() {
    return "No display: set DISPLAY (or WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen), "
           "or run with --script FILE for the headless mode.";
}

}  // namespace qtfront
