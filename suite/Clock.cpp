/*
 * Gives the local wall-clock time of a single system_clock reading, with its milliseconds carried
 * as a fraction of the seconds field.
 */
#include "suite/Clock.h"

#include <chrono>
#include <ctime>

#include "platform/vb/Runtime.h"

namespace suite {

vb::Date LocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // For 10:15:07.250 this is 250, so seconds becomes 7.25.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return vb::DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec + static_cast<double>(millis) / 1000.0);
}

}  // namespace suite
