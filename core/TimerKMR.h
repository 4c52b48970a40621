#pragma once

#include <functional>
#include <memory>

namespace foundation {
class Timer;
}

// Timers that call a block: the run loop holds the block, not a screen, so a repeating timer keeps
// nothing alive but what the block captures. Nothing in the application uses it yet.
class TimerKMR {
public:
    // Schedules on the environment's run loop a timer that calls `block` every `interval` seconds
    // (once, unless `repeats`).
    static std::shared_ptr<foundation::Timer>
    kmr_scheduledTimerWithInterval(double interval, std::function<void()> block, bool repeats);
};
