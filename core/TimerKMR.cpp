/*
 * Hands the block to the run loop of the current environment, which must exist by then.
 */
#include "core/TimerKMR.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

std::shared_ptr<foundation::Timer>
TimerKMR::kmr_scheduledTimerWithInterval(double interval, std::function<void()> block, bool repeats) {
    return foundation::Environment::current().runLoop->scheduleTimer(interval, repeats, std::move(block));
}
