#pragma once
// The suite's component registry: a plain text file that maps programmatic
// identifiers to the shared libraries that create them, one per line:
//
//     SpecialDespatchToShop.clsspecialDespatch=/opt/despatch/libSpecialDespatchToShop.so
//
// Blank lines and lines starting with '#' are kept as they are. Identifiers
// match without regard to letter case, as the suite's identifiers do.
// A library adds itself with its self-registration entry point; a host looks
// the identifier up and loads the library it names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace despatch::registry {

/// Environment variable naming the registry file.
inline constexpr const char* kRegistryVariable = "DESPATCH_COMPONENT_REGISTRY";

/// The registry file: $DESPATCH_COMPONENT_REGISTRY, otherwise
/// components.registry in the user's configuration folder
/// (~/.config/despatch/, platform/vb/Folders.h).
std::string registryPath();

struct Entry {
    std::string progId;
    std::string library;
};

/// Every entry of the file; a missing file has none. Malformed lines (no
/// '=', or an empty identifier) are skipped.
std::vector<Entry> readEntries(const std::string& file);

/// The library registered for progId, nullopt when there is none.
std::optional<std::string> lookup(std::string_view progId, const std::string& file);

/// Registers progId for library, replacing an earlier entry of the same
/// identifier and keeping every other line. Creates the file and its folder
/// when missing; the file is replaced in one step (written beside it, then
/// renamed), so a reader never sees half of it. Throws std::runtime_error.
void add(std::string_view progId, const std::string& library, const std::string& file);

/// Removes progId's entries; true when there was one. Throws std::runtime_error.
bool remove(std::string_view progId, const std::string& file);

}  // namespace despatch::registry
