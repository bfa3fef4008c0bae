#include "SpecialDespatchToShop/common/SettingsFile.h"

#include <fstream>
#include <optional>

#include "SpecialDespatchToShop/common/ErrorTrap.h"
#include "SpecialDespatchToShop/entry/SessionContext.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Runtime.h"

namespace despatch {
namespace {

constexpr long kErrFileNotFound = 53;

}  // namespace

std::optional<std::string> SettingValue(std::string_view key, const std::string& fileName) {
    std::ifstream in(fileName);
    if (!in) throw vb::RuntimeError(kErrFileNotFound, "File not found");

    const std::string wanted = vb::UCase(key);
    std::string value;
    bool found = false;
    for (std::string line; std::getline(in, line);) {
        // Files written on the legacy platform end their lines with CR LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const long p = vb::InStr(1, line, ":=", true);
        // The key is what stands before the one separator character; a line
        // without ":=" has no key and Left refuses the negative length.
        const std::string keyPart = vb::UCase(vb::Left(line, p - 2));
        if (keyPart == wanted) {
            value = vb::Mid(line, p + 2);
            found = true;
            break;
        }
    }
    in.close();
    if (!found) return std::nullopt;
    return value;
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
    return forms::platform().ModuleFolder() + "/" + std::string(kSettingsFileName);
}

std::string FileCode(std::string_view key, const std::string& fileName) {
    std::string value;
    Trap(
        kSharedModuleName, "FileCode", [&] { value = readValue(key, fileName); },
        [&](const TrappedError& error) {
            value.clear();
            if (error.number == kErrFileNotFound)
                forms::MsgBox(" Settings.ini file not found", forms::vbCritical, Session().MsgCaption);
        });
    return value;
}

}  // namespace despatch
