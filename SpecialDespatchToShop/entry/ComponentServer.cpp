/*
 * Gives hosts C-linkage entry points for this library. Registration writes this library's own path
 * under kProgIdSpecialDespatch into the registry at registryPath(), and unregistration removes
 * that entry. Creation hands out a heap clsspecialDespatch, which the host later passes back for
 * destruction. Registration failures become result codes with a message on stderr, so no exception
 * leaves these functions.
 */
#include "SpecialDespatchToShop/entry/ComponentServer.h"

#include <dlfcn.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "SpecialDespatchToShop/entry/ComponentRegistry.h"
#include "SpecialDespatchToShop/entry/clsspecialDespatch.h"
#include "platform/vb/Runtime.h"

namespace {

/// The file this code was loaded from: the shared library (or the program
/// when linked statically, which has nothing to register).
std::string thisLibrary() {
    Dl_info info{};
    // dladdr on a function defined here reports the file this code was mapped from; no match or no
    // name yields an empty path, and registration then fails.
    if (dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) == 0 || !info.dli_fname) return {};
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(info.dli_fname, ec);
    // An absolute, normalised path lets a host load the library later from any working directory.
    // If absolute fails, the name is kept as given.
    return ec ? std::string(info.dli_fname) : absolute.lexically_normal().string();
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int DllRegisterServer(void) {
    try {
        const std::string library = thisLibrary();
        if (library.empty()) {
            std::cerr << "DllRegisterServer: cannot tell which file this library was loaded from\n";
            return despatch::kRegistrationFailed;
        }
        despatch::registry::add(despatch::kProgIdSpecialDespatch, library, despatch::registry::registryPath());
        return despatch::kRegistrationOk;
    } catch (const std::exception& e) {
        std::cerr << "DllRegisterServer: " << e.what() << "\n";
        return despatch::kRegistrationFailed;
    }
}

__attribute__((visibility("default"))) int DllUnregisterServer(void) {
    try {
        // The result of remove is ignored, so unregistering an absent entry still reports success.
        despatch::registry::remove(despatch::kProgIdSpecialDespatch, despatch::registry::registryPath());
        return despatch::kRegistrationOk;
    } catch (const std::exception& e) {
        std::cerr << "DllUnregisterServer: " << e.what() << "\n";
        return despatch::kRegistrationFailed;
    }
}

__attribute__((visibility("default"))) void* DespatchCreateObject(const char* progId) {
    // Both sides are upper-cased, so the identifier matches in any letter case; a null identifier
    // gives nullptr.
    if (!progId || vb::UCase(progId) != vb::UCase(despatch::kProgIdSpecialDespatch)) return nullptr;
    try {
        return new despatch::clsspecialDespatch();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

__attribute__((visibility("default"))) void DespatchDestroyObject(void* object) {
    // The pointer must come from DespatchCreateObject; deleting nullptr does nothing.
    delete static_cast<despatch::clsspecialDespatch*>(object);
}

}  // extern "C"
