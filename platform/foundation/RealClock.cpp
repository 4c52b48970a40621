/*
 * Reads the system clock as fractional seconds since its epoch: 1500 ms gives 1.5.
 */
#include "platform/foundation/RealClock.h"

#include <chrono>

namespace foundation {

double RealClock::now() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace foundation
