#pragma once
// The suite's shared components, created by programmatic identifier as the
// legacy COM components were. Identifiers match without regard to letter
// case, because callers spell them in several ways
// ("CommonModule.ClsCommonDb", "commonmodule.clscommondb", ...).

#include <memory>
#include <string>
#include <string_view>

#include "platform/vb/Variant.h"

namespace suite {

/// Raised when no component answers to a programmatic identifier.
constexpr long kErrCannotCreateObject = 429;

/// Base of every component: what CreateObject hands out.
class Component {
public:
    virtual ~Component() = default;
    /// The identifier the component is registered under, in its own spelling.
    virtual std::string_view progId() const = 0;
};

/// Creates a new component by its programmatic identifier (case-insensitive).
/// Throws vb::RuntimeError(429, "ActiveX component can't create object") for
/// an identifier no component answers to.
std::shared_ptr<Component> CreateObject(std::string_view progId);

/// Typed creation: the component must be of type T, otherwise
/// vb::RuntimeError(13, "Type mismatch"), as assigning the object to a
/// variable of the wrong class would.
template <class T>
std::shared_ptr<T> CreateObject(std::string_view progId) {
    auto typed = std::dynamic_pointer_cast<T>(CreateObject(progId));
    if (!typed) throw vb::RuntimeError(vb::kErrTypeMismatch, "Type mismatch");
    return typed;
}

}  // namespace suite
