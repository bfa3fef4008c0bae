#pragma once
// The components' notion of "now": the machine's local time, replaceable in a
// component (for tests, or a host that runs on a business clock).

#include <functional>

#include "platform/vb/Variant.h"

namespace suite {

using Clock = std::function<vb::Date()>;

/// The machine's local date and time, to the millisecond.
vb::Date LocalNow();

}  // namespace suite
