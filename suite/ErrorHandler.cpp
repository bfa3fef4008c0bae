#include "suite/ErrorHandler.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/forms/Platform.h"
#include "platform/vb/Folders.h"
#include "platform/vb/Runtime.h"

namespace suite {

namespace {

// One report is one line: tabs and line breaks inside a field are written as
// escapes so that the fields stay apart and the line stays whole.
std::string escapeField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

// Column widths of suiErrorLog: longer texts are cut so that the row still goes in.
std::string fit(std::string_view text, std::size_t width) {
    if (text.size() <= width) return std::string(text);
    std::size_t cut = width;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    return std::string(text.substr(0, cut));
}

void appendToFile(const std::string& path, const std::string& line) {
    // The default folder may not exist yet; a failure shows as the open's.
    std::error_code ignored;
    if (const auto folder = std::filesystem::path(path).parent_path(); !folder.empty())
        std::filesystem::create_directories(folder, ignored);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) return;
    out << line << '\n';
}

void insertRow(db::Connection& connection, const std::vector<vb::Variant>& values) {
    static constexpr std::string_view kInsert =
        "insert into suiErrorLog (elLoggedTime, elSourceName, elUserName, elRoutineName, elErrorNumber, "
        "elErrorSource, elErrorDescription, elEntryMode, elFlag) values (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    connection.Execute(kInsert, values);
}

}  // namespace

std::string ErrorDetails::logFilePath() const {
    if (!LogFile.empty()) return LogFile;
    if (const char* fromEnvironment = std::getenv(kErrorLogVariable); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    return (std::filesystem::path(vb::UserStateFolder()) / kDefaultErrorLog).string();
}

std::string ErrorDetails::UserMessage(std::string_view errDescription) const {
    std::string description(errDescription);
    if (vb::Trim(description).empty()) description = "An unexpected error occurred.";
    return description + "\n\nThe action was not completed. The details are in the error log (" + logFilePath() +
           ").";
}

void ErrorDetails::ErrorTrack(std::string_view sourceName, std::string_view userName, std::string_view routineName,
                              long& errNumber, std::string_view errSource, std::string_view errDescription,
                              std::string_view entryMode, bool flag) noexcept {
    vb::Date when{};
    try {
        when = clock ? clock() : LocalNow();
    } catch (...) {
        when = vb::Date{};
    }

    try {
        std::string line = vb::IsoDateTime(when);
        for (std::string_view field : {sourceName, userName, routineName}) line += '\t' + escapeField(field);
        line += '\t' + std::to_string(errNumber);
        for (std::string_view field : {errSource, errDescription, entryMode}) line += '\t' + escapeField(field);
        line += flag ? "\tTrue" : "\tFalse";
        appendToFile(logFilePath(), line);
    } catch (...) {
        // The table copy below may still succeed.
    }

    try {
        if (adocon.isOpen()) {
            const std::vector<vb::Variant> values{
                when,
                fit(sourceName, 100),
                fit(userName, 100),
                fit(routineName, 100),
                static_cast<long long>(errNumber),
                fit(errSource, 255),
                fit(errDescription, 2000),
                fit(entryMode, 10),
                flag,
            };
            insertRow(adocon, values);
        }
    } catch (...) {
        // The file copy is the one that survives a broken connection.
    }

    if (!flag || !forms::currentPlatform()) return;
    try {
        forms::MsgBox(UserMessage(errDescription), forms::vbCritical, MsgCaption);
    } catch (...) {
        // A scripted session being stopped notices the stop at its next turn.
    }
}

}  // namespace suite
