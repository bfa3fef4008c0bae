/*
 * Reads, edits and rewrites a plain text registry that maps identifiers to library paths.
 * readLines loads the raw lines, and parseLine turns each line into an Entry or nothing;
 * readEntries and lookup are built on these two. add and remove copy every line they do not target
 * unchanged, then writeLines replaces the whole file through a temporary file and a rename.
 * Identifiers are compared by upper-casing both sides, so letter case never decides a match.
 */
#include "SpecialDespatchToShop/entry/ComponentRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

#include "platform/vb/Folders.h"
#include "platform/vb/Runtime.h"

namespace despatch::registry {
namespace {

namespace fs = std::filesystem;

/// The identifier of a registry line, empty for comments, blanks and malformed lines.
std::optional<Entry> parseLine(const std::string& line) {
    const std::string trimmed = vb::Trim(line);
    // Trimming comes first, so an indented '#' line still counts as a comment.
    if (trimmed.empty() || trimmed.front() == '#') return std::nullopt;
    const std::size_t eq = trimmed.find('=');
    if (eq == std::string::npos) return std::nullopt;
    // The split is at the first '=', so "a=b=c" gives identifier "a" and library "b=c". An empty
    // library is accepted.
    Entry entry{vb::Trim(trimmed.substr(0, eq)), vb::Trim(trimmed.substr(eq + 1))};
    if (entry.progId.empty()) return std::nullopt;
    return entry;
}

bool sameId(std::string_view a, std::string_view b) { return vb::UCase(a) == vb::UCase(b); }

std::vector<std::string> readLines(const std::string& file) {
    std::vector<std::string> lines;
    // A missing or unreadable file gives no lines, which is how add creates a new registry.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

void writeLines(const std::string& file, const std::vector<std::string>& lines) {
    const fs::path path(file);
    std::error_code ec;
    // Errors here are ignored; a folder that cannot be made surfaces as the open failure below.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // The temporary file sits beside the target, so the rename stays in one folder, and the
    // process id keeps two processes off the same temporary name.
    const fs::path temp = path.string() + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write the component registry " + temp.string());
        for (const std::string& line : lines) out << line << '\n';
        out.close();
        // Checking after close also catches write errors that only appear when the buffer is
        // flushed.
        if (!out) throw std::runtime_error("cannot write the component registry " + temp.string());
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp);
        throw std::runtime_error("cannot replace the component registry " + file + ": " + ec.message());
    }
}

}  // namespace

std::string registryPath() {
    // A set but empty variable falls back to the default path.
    if (const char* file = std::getenv(kRegistryVariable); file && *file) return file;
    return (fs::path(vb::UserConfigFolder()) / "components.registry").string();
}

std::vector<Entry> readEntries(const std::string& file) {
    std::vector<Entry> entries;
    for (const std::string& line : readLines(file))
        if (auto entry = parseLine(line)) entries.push_back(std::move(*entry));
    return entries;
}

std::optional<std::string> lookup(std::string_view progId, const std::string& file) {
    for (const Entry& entry : readEntries(file))
        if (sameId(entry.progId, progId)) return entry.library;
    return std::nullopt;
}

void add(std::string_view progId, const std::string& library, const std::string& file) {
    // '=' is refused because parseLine splits at the first '=', so such an identifier would read
    // back differently.
    if (vb::Trim(progId).empty() || progId.find('=') != std::string_view::npos)
        throw std::invalid_argument("not a programmatic identifier: " + std::string(progId));
    // A line break would split the entry into two registry lines.
    if (library.find('\n') != std::string::npos) throw std::invalid_argument("a library path holds a line break");
    std::vector<std::string> lines;
    for (std::string& line : readLines(file)) {
        const auto entry = parseLine(line);
        // Every line with this identifier is dropped, in any letter case, and the new entry goes
        // at the end.
        if (!entry || !sameId(entry->progId, progId)) lines.push_back(std::move(line));
    }
    lines.push_back(std::string(progId) + "=" + library);
    writeLines(file, lines);
}

bool remove(std::string_view progId, const std::string& file) {
    std::vector<std::string> lines;
    bool removed = false;
    for (std::string& line : readLines(file)) {
        const auto entry = parseLine(line);
        if (entry && sameId(entry->progId, progId))
            removed = true;
        else
            lines.push_back(std::move(line));
    }
    // When nothing matched, the file is left untouched, and a missing file is not created.
    if (removed) writeLines(file, lines);
    return removed;
}

}  // namespace despatch::registry
