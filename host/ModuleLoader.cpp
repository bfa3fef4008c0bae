/*
 * Finds, loads and instantiates the module's class through the component registry. create looks
 * the identifier up and sets aside a registered library that lies beside another platform library
 * or fails to load. When nothing usable remains it registers the caller's fallback library, then
 * resolves the create and destroy entry points so the object is destroyed by the library that made
 * it. No handle is closed here, so loaded code outlives its objects.
 */
#include "host/ModuleLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "SpecialDespatchToShop/entry/ComponentRegistry.h"
#include "SpecialDespatchToShop/entry/ComponentServer.h"
#include "platform/vb/Folders.h"

namespace host {
namespace {

// RTLD_NOW resolves every symbol at load, so a library built against another platform copy fails
// here with dlerror's text rather than at a later call; RTLD_LOCAL keeps its symbols out of the
// global scope.
void* openLibrary(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        throw std::runtime_error("cannot load " + path + ": " + (why ? why : "unknown error"));
    }
    return handle;
}

template <class Fn>
Fn entryPoint(void* handle, const char* name, const std::string& path) {
    dlerror();
    void* symbol = dlsym(handle, name);
    if (!symbol) throw std::runtime_error(path + " has no entry point " + name);
    return reinterpret_cast<Fn>(symbol);
}

/// The platform library this process runs on: the one the program was
/// linked with. Empty when it cannot be told.
std::filesystem::path loadedPlatformLibrary() {
    Dl_info info{};
    // dladdr on a function of the platform library reports the file that holds it, which is the
    // copy this process runs on.
    if (dladdr(reinterpret_cast<void*>(&vb::UserCacheFolder), &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

/// Whether the library lies beside a platform library other than the one
/// this process runs on: another build's or installation's module, whose
/// classes were compiled against that copy. Loaded here, it would bind to
/// this process's copy, which it was not made for.
bool besideAnotherPlatform(const std::string& library) {
    namespace fs = std::filesystem;
    const fs::path platform = loadedPlatformLibrary();
    if (platform.empty()) return false;
    // Example: /opt/a/lib/despatch/libm.so with the platform at /usr/lib/libvb.so gives the
    // sibling /opt/a/lib/despatch/libvb.so; only an existing sibling that is a different file
    // counts, and an error from equivalent yields false.
    const fs::path sibling = fs::path(library).parent_path() / platform.filename();
    std::error_code ec;
    if (!fs::exists(sibling, ec)) return false;
    const bool same = fs::equivalent(sibling, platform, ec);
    return !ec && !same;
}

void registerLibrary(const std::string& library) {
    void* handle = openLibrary(library);
    // The library registers itself through its own entry point; any status other than
    // kRegistrationOk is a failure, and the handle stays open.
    auto registerServer = entryPoint<despatch::RegisterServerFn>(handle, despatch::kRegisterServerSymbol, library);
    if (registerServer() != despatch::kRegistrationOk)
        throw std::runtime_error("registering " + library + " in " + despatch::registry::registryPath() + " failed");
}

}  // namespace

std::string moduleBesideProgram() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // The program's real path, not argv[0], anchors the relative module path, normalised so its ..
    // parts vanish.
    return (program.parent_path() / DESPATCH_MODULE_FROM_PROGRAM).lexically_normal().string();
}

std::string moduleFolderOf(const std::string& library) {
    const std::filesystem::path libraryFolder = std::filesystem::path(library).parent_path();
    const std::filesystem::path data = (libraryFolder / DESPATCH_DATA_FROM_MODULE).lexically_normal();
    std::error_code ec;
    return std::filesystem::is_directory(data, ec) ? data.string() : libraryFolder.string();
}

ModuleObject ModuleObject::create(std::string_view progId, const std::string& fallbackLibrary, std::ostream* notices) {
    const std::string registryFile = despatch::registry::registryPath();
    auto library = despatch::registry::lookup(progId, registryFile);
    void* handle = nullptr;
    // A registered file that exists is set aside only when a different fallback is given and the
    // file lies beside another platform library; resetting library sends the steps below to
    // register the fallback.
    if (library && std::filesystem::exists(*library) && !fallbackLibrary.empty() && *library != fallbackLibrary &&
        besideAnotherPlatform(*library)) {
        if (notices)
            *notices << "despatch: the registered module " << *library
                     << " belongs to another installation (it lies beside another platform library); registering "
                     << fallbackLibrary << " instead\n";
        library.reset();
    }
    if (library && std::filesystem::exists(*library)) {
        try {
            handle = openLibrary(*library);
        } catch (const std::runtime_error& e) {
            // Another build's or installation's module registered by an
            // earlier run: it cannot live beside this program's platform
            // library. The module beside the program takes its place.
            if (fallbackLibrary.empty() || *library == fallbackLibrary) throw;
            if (notices)
                *notices << "despatch: the registered module " << *library << " cannot be loaded (" << e.what()
                         << "); registering " << fallbackLibrary << " instead\n";
            library.reset();
        }
    }
    // handle is still null when nothing was registered, the registered file is gone, or it was set
    // aside; after registering, the registry is asked again so the object comes from what it now
    // names.
    if (!handle) {
        if (!library || !std::filesystem::exists(*library)) {
            if (fallbackLibrary.empty())
                throw std::runtime_error(std::string(progId) + " is not registered in " + registryFile);
            registerLibrary(fallbackLibrary);
            library = despatch::registry::lookup(progId, registryFile);
            if (!library) throw std::runtime_error(fallbackLibrary + " did not register " + std::string(progId));
        }
        handle = openLibrary(*library);
    }

    // Both entry points are resolved before any object exists, so a library lacking destroy fails
    // without leaving an object nobody can free.
    auto create = entryPoint<despatch::CreateObjectFn>(handle, despatch::kCreateObjectSymbol, *library);
    auto destroy = entryPoint<despatch::DestroyObjectFn>(handle, despatch::kDestroyObjectSymbol, *library);
    // progId is a string_view with no terminator guaranteed; the copy gives create a C string.
    const std::string id(progId);
    auto* object = static_cast<despatch::clsspecialDespatch*>(create(id.c_str()));
    if (!object) throw std::runtime_error(*library + " cannot create " + id);
    return ModuleObject(std::unique_ptr<despatch::clsspecialDespatch, Deleter>(object, Deleter{destroy}), *library);
}

}  // namespace host
