#pragma once
// Settings files of key and value lines, as the module's text print and save
// read them ("ShopSetting.txt", found by SettingsFilePath below):
//
//     port :=LPT1
//
// the key, exactly one separator character, ":=", then the value. Keys
// compare without regard to letter case. Blank lines and comment lines
// (starting with "#" or ";") are skipped.

#include <optional>
#include <string>
#include <string_view>

namespace despatch {

/// The value of key in the settings file (the text after the first ":=").
/// A key that is present with no value gives "" silently. A missing key shows
/// key + "  invalid parameter in Settings.ini file" and gives "NotFound". A
/// missing file shows " Settings.ini file not found", is reported, and gives
/// "". A line without ":=" (or with it first) cannot be cut into a key: it is
/// reported to the error log the first time it is met and skipped, and the
/// look-up goes on with the lines after it.
std::string FileCode(std::string_view key, const std::string& fileName);

/// The same look-up without a word to the user: the value, or nothing when
/// the file does not hold the key. Throws vb::RuntimeError 53 when the file
/// is missing; skips (and reports once) a line it cannot cut, as FileCode does.
std::optional<std::string> SettingValue(std::string_view key, const std::string& fileName);

/// The module's settings file, the first of: the file $DESPATCH_SETTINGS
/// names; "ShopSetting.txt" in the user's configuration folder
/// (~/.config/despatch/, platform/vb/Folders.h) when it exists;
/// "ShopSetting.txt" in the module's folder (an installation's default).
inline constexpr std::string_view kSettingsFileName = "ShopSetting.txt";
inline constexpr const char* kSettingsVariable = "DESPATCH_SETTINGS";
std::string SettingsFilePath();

/// The value FileCode gives for a key the file does not hold.
inline constexpr std::string_view kSettingNotFound = "NotFound";

}  // namespace despatch
