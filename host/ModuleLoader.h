#pragma once
// Creates the module's public class as a suite host does: by its programmatic
// identifier, through the component registry, from the shared library the
// registry names. When the registry lacks the identifier, names a file that
// is gone, or names another build's or installation's module (one that lies
// beside another platform library, or that cannot be loaded), the library
// installed beside the program registers itself first: one process runs on
// one platform library.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "SpecialDespatchToShop/entry/clsspecialDespatch.h"

namespace host {

class ModuleObject {
public:
    /// Loads and creates. Throws std::runtime_error naming what failed (no
    /// registry entry and no library to register, dlopen/dlsym errors, an
    /// identifier the library does not serve).
    /// fallbackLibrary: the library to register when the registry lacks progId
    /// or names one that cannot be loaded; notices: where to say that a
    /// registered library was replaced.
    static ModuleObject create(std::string_view progId, const std::string& fallbackLibrary,
                               std::ostream* notices = nullptr);

    ModuleObject(ModuleObject&&) noexcept = default;
    ModuleObject& operator=(ModuleObject&&) noexcept = default;
    ~ModuleObject() = default;

    despatch::clsspecialDespatch& object() const { return *object_; }
    despatch::clsspecialDespatch* operator->() const { return object_.get(); }
    /// The library the object came from.
    const std::string& library() const { return library_; }

private:
    using Destroy = void (*)(void*);
    struct Deleter {
        Destroy destroy = nullptr;
        void operator()(despatch::clsspecialDespatch* object) const {
            if (destroy) destroy(object);
        }
    };
    ModuleObject(std::unique_ptr<despatch::clsspecialDespatch, Deleter> object, std::string library)
        : object_(std::move(object)), library_(std::move(library)) {}

    // The library stays loaded for the rest of the process: its windows and
    // session context live until exit.
    std::unique_ptr<despatch::clsspecialDespatch, Deleter> object_;
    std::string library_;
};

/// The module's library where an installation puts it beside this program
/// (lib/despatch/ next to bin/; the build tree has the same layout). Empty
/// when the program cannot tell where it is.
std::string moduleBesideProgram();

/// The module's folder as its windows see it (pictures, the default settings
/// file, report files): the installation's data folder share/despatch when
/// there is one for this library (the build tree has one too), otherwise the
/// library's own folder.
std::string moduleFolderOf(const std::string& library);

}  // namespace host
