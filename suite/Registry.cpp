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

}  // namespace

std::shared_ptr<Component> CreateObject(std::string_view progId) {
    static const Registration registry[] = {
        registration<CommonDb>(),          registration<CommonGen>(),         registration<FormColor>(),
        registration<UserAuditing>(),      registration<MasterGridSetting>(), registration<ErrorDetails>(),
    };
    const std::string wanted = vb::UCase(progId);
    for (const Registration& entry : registry)
        if (vb::UCase(entry.progId) == wanted) return entry.create();
    throw vb::RuntimeError(kErrCannotCreateObject, "ActiveX component can't create object");
}

}  // namespace suite
