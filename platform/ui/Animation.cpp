/*
 * Applies a block of changes at once and reports its completion later, from a one-shot timer on
 * the current environment's run loop. While the changes run, their timing is published through
 * current(), so code they call can read it. The pending count and the current block are
 * function-local statics shared by all callers.
 */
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

std::optional<Animation::Block>& currentBlock() {
    static std::optional<Animation::Block> block;
    return block;
}

// Runs the animations with their block current (restoring an enclosing block after).
void runBlock(const std::function<void()>& animations, const Animation::Block& block) {
    // Keeping the enclosing block lets calls nest: inside block 1, an inner animate makes block 2
    // current, then block 1 returns.
    std::optional<Animation::Block> enclosing = currentBlock();
    currentBlock() = block;
    animations();
    currentBlock() = enclosing;
}
} // namespace

void Animation::animate(double duration, const std::function<void()>& animations, Completion completion) {
    animate(duration, 0, animations, std::move(completion));
}

void Animation::animate(double duration, double delay, const std::function<void()>& animations,
                        Completion completion) {
    static unsigned long blocks = 0;
    auto loop = foundation::Environment::current().runLoop;
    // Without a run loop everything happens synchronously: the delay is skipped, no block becomes
    // current and inFlight() does not change.
    if (!loop) {
        if (animations) animations();
        if (completion) completion(true);
        return;
    }
    const double now = loop->now();
    // With now 10, delay 0.5 and duration 0.3, the block begins at 10.5 and the timer fires after
    // 0.8. Ids start at 1, since the counter is raised before use.
    if (animations)
        runBlock(animations, {now, now + std::max(0.0, delay), std::max(0.0, duration), ++blocks});
    ++inFlightCount();
    loop->scheduleTimer(std::max(0.0, duration + delay), false, [completion = std::move(completion)] {
        // Counted down first, so a completion that asks inFlight() does not find itself included.
        --inFlightCount();
        if (completion) completion(true);
    });
}

int Animation::inFlight() {
    return inFlightCount();
}

std::optional<Animation::Block> Animation::current() {
    return currentBlock();
}

} // namespace ui
