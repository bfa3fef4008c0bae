#pragma once
// The runtime error number a call raises, 0 when it returns normally.

#include "platform/vb/Variant.h"

namespace vb::test {

template <class F>
long errorNumber(F&& call) {
    try {
        call();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace vb::test
