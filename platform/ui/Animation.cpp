#include "platform/ui/Animation.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>

namespace ui {

namespace {
int& inFlightCount() {
    static int count = 0;
    return count;
}
} // namespace

void Animation::animate(double duration, const std::function<void()>& animations, Completion completion) {
    animate(duration, 0, animations, std::move(completion));
}

void Animation::animate(double duration, double delay, const std::function<void()>& animations,
                        Completion completion) {
    if (animations) animations();
    auto loop = foundation::Environment::current().runLoop;
    if (!loop) {
        if (completion) completion(true);
        return;
    }
    ++inFlightCount();
    loop->scheduleTimer(std::max(0.0, duration + delay), false, [completion = std::move(completion)] {
        --inFlightCount();
        if (completion) completion(true);
    });
}

int Animation::inFlight() {
    return inFlightCount();
}

} // namespace ui
