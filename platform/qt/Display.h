#pragma once
// Whether a window can be shown at all. QApplication aborts the process when
// it finds no display, so the host asks first and falls back to (or points
// the user at) the headless script mode.

#include <functional>
#include <optional>
#include <string>

namespace qtfront {

/// Reads an environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

/// True when Qt can open a window with this environment: QT_QPA_PLATFORM
/// names a platform that needs no display server (offscreen, minimal, vnc,
/// eglfs, linuxfb, ...), or the display server it names (xcb, wayland; by
/// default either) is reachable through DISPLAY / WAYLAND_DISPLAY.
/// platformArgument is a "-platform NAME" given on the command line, which
/// Qt prefers to the variable.
bool displayAvailable(const EnvironmentLookup& env, const std::string& platformArgument = {});
/// The same, with the process's environment.
bool displayAvailable(const std::string& platformArgument = {});

/// What the host tells the user when displayAvailable() is false.
std::string noDisplayMessage();

}  // namespace qtfront
