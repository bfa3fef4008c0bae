// The component registry file and the library's self-registration and
// class-creation entry points.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>

#include "ModuleFixture.h"
#include "SpecialDespatchToShop/entry/ComponentRegistry.h"
#include "SpecialDespatchToShop/entry/ComponentServer.h"
#include "SpecialDespatchToShop/entry/clsspecialDespatch.h"

namespace despatch {
namespace {

using testing::TempFolder;

// Tests the component registry, a text file of identifier=library lines, and the built library's C
// entry points. The registry tests call readEntries, lookup, add and remove on files in a
// temporary folder; identifiers match whatever their letter case, and lines that are not entries
// survive a rewrite. ComponentServerTest points the registry variable at a temporary file, loads
// the library with dlopen and fetches its register, unregister, create and destroy functions with
// dlsym, so registration and creation are checked through the same symbols a host would use.
TEST(ComponentRegistryTest, AMissingFileHasNoEntries) {
    TempFolder temp;
    EXPECT_TRUE(registry::readEntries(temp.file("none.registry")).empty());
    EXPECT_EQ(registry::lookup("SpecialDespatchToShop.clsspecialDespatch", temp.file("none.registry")), std::nullopt);
}

TEST(ComponentRegistryTest, AddCreatesTheFolderAndLookUpIgnoresLetterCase) {
    TempFolder temp;
    const std::string file = temp.file("config/despatch/components.registry");
    // The nested config/despatch folders do not exist yet; add creates them.
    registry::add("SpecialDespatchToShop.clsspecialDespatch", "/opt/lib/libSpecialDespatchToShop.so", file);
    EXPECT_EQ(registry::lookup("specialdespatchtoshop.CLSSPECIALDESPATCH", file),
              std::optional<std::string>("/opt/lib/libSpecialDespatchToShop.so"));
    EXPECT_EQ(testing::readFile(file),
              "SpecialDespatchToShop.clsspecialDespatch=/opt/lib/libSpecialDespatchToShop.so\n");
}

TEST(ComponentRegistryTest, AddReplacesTheSameIdentifierAndKeepsEveryOtherLine) {
    TempFolder temp;
    const std::string file = temp.file("components.registry");
    // The old entry differs in letter case and has spaces around =, yet it counts as the same
    // identifier and is replaced.
    std::ofstream(file) << "# the suite's components\n"
                           "CommonModule.ClsCommonDb=/opt/lib/libcommon.so\n"
                           "\n"
                           "specialdespatchtoshop.clsspecialdespatch = /old/libSpecialDespatchToShop.so\n"
                           "not a registry line\n";
    registry::add("SpecialDespatchToShop.clsspecialDespatch", "/new/libSpecialDespatchToShop.so", file);
    // The replacement is written at the end; the comment, blank and malformed lines keep their
    // places.
    EXPECT_EQ(testing::readFile(file),
              "# the suite's components\n"
              "CommonModule.ClsCommonDb=/opt/lib/libcommon.so\n"
              "\n"
              "not a registry line\n"
              "SpecialDespatchToShop.clsspecialDespatch=/new/libSpecialDespatchToShop.so\n");
    // readEntries skips the comment, blank and malformed lines, which leaves two entries.
    const auto entries = registry::readEntries(file);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].progId, "CommonModule.ClsCommonDb");
    EXPECT_EQ(entries[1].library, "/new/libSpecialDespatchToShop.so");
}

TEST(ComponentRegistryTest, RemoveDropsOnlyThatIdentifier) {
    TempFolder temp;
    const std::string file = temp.file("components.registry");
    registry::add("CommonModule.ClsCommonDb", "/opt/lib/libcommon.so", file);
    registry::add("SpecialDespatchToShop.clsspecialDespatch", "/opt/lib/libSpecialDespatchToShop.so", file);
    // The first remove matches regardless of letter case and returns true; the second finds
    // nothing and returns false.
    EXPECT_TRUE(registry::remove("SPECIALDESPATCHTOSHOP.clsspecialdespatch", file));
    EXPECT_FALSE(registry::remove("SpecialDespatchToShop.clsspecialDespatch", file));
    EXPECT_EQ(testing::readFile(file), "CommonModule.ClsCommonDb=/opt/lib/libcommon.so\n");
}

TEST(ComponentRegistryTest, AnIdentifierThatWouldBreakTheFileIsRefused) {
    TempFolder temp;
    const std::string file = temp.file("components.registry");
    // Each of these would change how the file splits into lines or fields: an empty identifier, an
    // = inside the identifier, and a newline inside the library path.
    EXPECT_THROW(registry::add("", "/lib.so", file), std::invalid_argument);
    EXPECT_THROW(registry::add("a=b", "/lib.so", file), std::invalid_argument);
    EXPECT_THROW(registry::add("Good.Id", "/lib.so\nEvil.Id=/tmp/x.so", file), std::invalid_argument);
    // The refused adds leave no entry in the file.
    EXPECT_TRUE(registry::readEntries(file).empty());
}

TEST(ComponentRegistryTest, ThePathComesFromTheEnvironmentOrTheUsersConfigFolder) {
    // The current value is saved and put back at the end so that later tests see it unchanged.
    const char* saved = std::getenv(registry::kRegistryVariable);
    const std::string keep = saved ? saved : "";
    setenv(registry::kRegistryVariable, "/tmp/elsewhere.registry", 1);
    EXPECT_EQ(registry::registryPath(), "/tmp/elsewhere.registry");
    unsetenv(registry::kRegistryVariable);
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // Without HOME, the fallback path is not checked.
    if (!home.empty()) {
        EXPECT_EQ(registry::registryPath(), home + "/.config/despatch/components.registry");
    }
    if (saved) setenv(registry::kRegistryVariable, keep.c_str(), 1);
}

// ---- the built library's entry points ----------------------------------------------------------

class ComponentServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry variable is set to this test's file, so registration in these tests writes
        // there.
        setenv(registry::kRegistryVariable, registryFile.c_str(), 1);
        // RTLD_NOW resolves every symbol at load time, so an unresolved one fails here; RTLD_LOCAL
        // keeps the library's symbols out of the global namespace.
        library = dlopen(DESPATCH_MODULE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
    }
    void TearDown() override { unsetenv(registry::kRegistryVariable); }

    template <class Fn>
    Fn entry(const char* name) {
        // A missing symbol is recorded as a failure, and a null pointer is cast to Fn.
        void* symbol = dlsym(library, name);
        EXPECT_NE(symbol, nullptr) << name;
        return reinterpret_cast<Fn>(symbol);
    }

    TempFolder temp;
    // Initialised after temp because members are built in declaration order, and temp.file needs a
    // constructed temp.
    std::string registryFile = temp.file("components.registry");
    void* library = nullptr;
};

TEST_F(ComponentServerTest, TheLibraryRegistersAndUnregistersItself) {
    ASSERT_EQ(entry<RegisterServerFn>(kRegisterServerSymbol)(), kRegistrationOk);
    const auto registered = registry::lookup(kProgIdSpecialDespatch, registryFile);
    ASSERT_TRUE(registered.has_value());
    // equivalent compares the files themselves, so a different spelling of the same path still
    // passes.
    EXPECT_TRUE(std::filesystem::equivalent(*registered, DESPATCH_MODULE_LIBRARY)) << *registered;

    ASSERT_EQ(entry<RegisterServerFn>(kUnregisterServerSymbol)(), kRegistrationOk);
    EXPECT_EQ(registry::lookup(kProgIdSpecialDespatch, registryFile), std::nullopt);
}

TEST_F(ComponentServerTest, TheClassIsCreatedByItsIdentifierInAnyLetterCase) {
    auto create = entry<CreateObjectFn>(kCreateObjectSymbol);
    auto destroy = entry<DestroyObjectFn>(kDestroyObjectSymbol);
    for (const char* id : {"SpecialDespatchToShop.clsspecialDespatch", "specialdespatchtoshop.CLSSPECIALDESPATCH"}) {
        void* object = create(id);
        ASSERT_NE(object, nullptr) << id;
        auto* despatch = static_cast<clsspecialDespatch*>(object);
        // A fresh object holds an unopened connection and an empty context.
        EXPECT_FALSE(despatch->adocon.isOpen());
        EXPECT_EQ(despatch->intGodownID, 0);
        destroy(object);
    }
    // An unknown identifier or a null one creates nothing, and destroy accepts null.
    EXPECT_EQ(create("SpecialDespatchToShop.clsOther"), nullptr);
    EXPECT_EQ(create(nullptr), nullptr);
    destroy(nullptr);
}

}  // namespace
}  // namespace despatch
