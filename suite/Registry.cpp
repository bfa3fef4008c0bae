/*
 * Maps programmatic identifiers to component factories for CreateObject. Each registration pairs a
 * type's kProgId with a lambda that makes a new instance, so every call returns a fresh component.
 * Lookup scans the table in order with ASCII letter-case folding. The first match wins, and no
 * match throws error 429.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "platform/vb/Runtime.h"
#include "suite/CommonDb.h"
#include "suite/CommonGen.h"
#include "suite/Component.h"
#include "suite/ErrorHandler.h"
#include "suite/FormColor.h"
#include "suite/MasterGridSetting.h"
#include "suite/UserAuditing.h"

namespace suite {

namespace {

struct Registration {
    std::string_view progId;
    std::function<std::shared_ptr<Component>()> create;
};

template <class T>
Registration registration() {
    return {T::kProgId, [] { return std::make_shared<T>(); }};
}

// Program identifiers are ASCII and compared whatever their letter case.
bool sameProgId(std::string_view a, std::string_view b) {
    // Only a to z are folded, so "commonmodule.clscommondb" matches "CommonModule.ClsCommonDb",
    // while other bytes must be equal as they stand.
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

std::shared_ptr<Component> CreateObject(std::string_view progId) {
    // Built once, on the first call, and reused by every later call.
    static const Registration registry[] = {
        registration<CommonDb>(),          registration<CommonGen>(),         registration<FormColor>(),
        registration<UserAuditing>(),      registration<MasterGridSetting>(), registration<ErrorDetails>(),
    };
    for (const Registration& entry : registry)
        if (sameProgId(entry.progId, progId)) return entry.create();
    throw vb::RuntimeError(kErrCannotCreateObject, "ActiveX component can't create object");
}

}  // namespace suite
