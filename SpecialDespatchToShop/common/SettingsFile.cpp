#include "SpecialDespatchToShop/common/SettingsFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/common/SessionContext.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Folders.h"
#include "platform/vb/Runtime.h"

namespace despatch {
namespace {

constexpr long kErrFileNotFound = 53;
/// Number reported for a settings line that holds no ":=".
constexpr long kErrBadSettingsLine = 5;

/// True for a line that holds no setting: blank, or a comment (# or ;).
bool isBlankOrComment(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r\v\f");
    return first == std::string_view::npos || line[first] == '#' || line[first] == ';';
}

/// A line that cannot be cut into key and value is reported the first time
/// it is met in a file; the reading goes on past it.
void reportBadLine(const std::string& fileName, int lineNo, const std::string& line) {
    static std::mutex guard;
    static std::set<std::string> reported;
    {
        const std::lock_guard lock(guard);
        if (!reported.insert(fileName + '\n' + std::to_string(lineNo) + '\n' + line).second) return;
    }
    long number = kErrBadSettingsLine;
    ReportError(kSharedModuleName, Session().UserID, "FileCode", number, kProjectName,
                "Line " + std::to_string(lineNo) + " of " + fileName + " has no \":=\" and is skipped: " + line,
                Session().EntryMode, false);
}

}  // namespace

std::optional<std::string> SettingValue(std::string_view key, const std::string& fileName) {
    std::ifstream in(fileName);
    if (!in) throw vb::RuntimeError(kErrFileNotFound, "File not found");

    const std::string wanted = vb::UCase(key);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        // Files written on the legacy platform end their lines with CR LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (isBlankOrComment(line)) continue;
        const long p = vb::InStr(1, line, ":=", true);
        // The key is what stands before the one separator character; a line
        // without ":=" (or with it first) holds no key.
        if (p < 2) {
            reportBadLine(fileName, lineNo, line);
            continue;
        }
        if (vb::UCase(vb::Left(line, p - 2)) == wanted) return vb::Mid(line, p + 2);
    }
    return std::nullopt;
}

namespace {

std::string readValue(std::string_view key, const std::string& fileName) {
    if (std::optional<std::string> value = SettingValue(key, fileName)) return *value;
    forms::MsgBox(std::string(key) + "  invalid parameter in Settings.ini file", forms::vbCritical,
                  Session().MsgCaption);
    return std::string(kSettingNotFound);
}

}  // namespace

std::string SettingsFilePath() {
    if (const char* named = std::getenv(kSettingsVariable); named && *named) return named;
    const std::string user = vb::UserConfigFolder() + "/" + std::string(kSettingsFileName);
    std::error_code ec;
    if (std::filesystem::exists(user, ec)) return user;
    return forms::platform().ModuleFolder() + "/" + std::string(kSettingsFileName);
}

std::string FileCode(std::string_view key, const std::string& fileName) {
    std::string value;
    Trap(
        kSharedModuleName, "FileCode", [&] { value = readValue(key, fileName); },
        [&](TrappedError& error) {
            value.clear();
            if (error.number == kErrFileNotFound) {
                forms::MsgBox(" Settings.ini file not found", forms::vbCritical, Session().MsgCaption);
                error.userTold = true;
            }
        });
    return value;
}

}  // namespace despatch
