#pragma once
// The library's component entry points, with C linkage so that a host finds
// them with dlsym: self-registration in the suite's component registry
// (ComponentRegistry.h) and creation of the public class by its
// programmatic identifier.
//
// A host that has not linked this library loads it and creates the class:
//
//     void* lib = dlopen(path, RTLD_NOW);
//     auto create = reinterpret_cast<despatch::CreateObjectFn>(dlsym(lib, despatch::kCreateObjectSymbol));
//     auto* object = static_cast<despatch::clsspecialDespatch*>(create("SpecialDespatchToShop.clsspecialDespatch"));
//     ... object->Show(); ...
//     destroy(object);

#include <string_view>

namespace despatch {

/// The identifier the public class is registered and created by.
inline constexpr std::string_view kProgIdSpecialDespatch = "SpecialDespatchToShop.clsspecialDespatch";

inline constexpr const char* kRegisterServerSymbol = "DllRegisterServer";
inline constexpr const char* kUnregisterServerSymbol = "DllUnregisterServer";
inline constexpr const char* kCreateObjectSymbol = "DespatchCreateObject";
inline constexpr const char* kDestroyObjectSymbol = "DespatchDestroyObject";

/// Results of the registration entry points.
inline constexpr int kRegistrationOk = 0;
inline constexpr int kRegistrationFailed = 1;

using RegisterServerFn = int (*)();
using CreateObjectFn = void* (*)(const char* progId);
using DestroyObjectFn = void (*)(void* object);

}  // namespace despatch

extern "C" {
/// Adds this library's classes to the registry file (the path of the loaded
/// library itself). kRegistrationOk or kRegistrationFailed (the reason on stderr).
int DllRegisterServer(void);
/// Removes this library's classes from the registry file.
int DllUnregisterServer(void);
/// A new clsspecialDespatch for its identifier (any letter case), as a
/// despatch::clsspecialDespatch*; nullptr for an identifier this library
/// does not serve. The caller owns it and gives it back to DespatchDestroyObject.
void* DespatchCreateObject(const char* progId);
/// Destroys an object made by DespatchCreateObject (nullptr is ignored).
void DespatchDestroyObject(void* object);
}
