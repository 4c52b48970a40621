/*
 * Advances time through the attached run loop if there is one, otherwise directly.
 */
#include "platform/foundation/ManualClock.h"

#include "platform/foundation/RunLoop.h"

namespace foundation {

ManualClock::~ManualClock() = default;

void ManualClock::advance(double seconds) {
    // Written this way round, the test ignores NaN too.
    if (!(seconds >= 0)) return;
    double target = now() + seconds;
    if (m_runLoop) {
        m_runLoop->advanceManualClockTo(target);
        return;
    }
    setNow(target);
}

} // namespace foundation
