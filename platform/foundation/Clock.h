#pragma once

namespace foundation {

// The source of the current time for everything that runs on the run loop: timers, time-outs,
// dates shown to the user. Seconds since the Unix epoch, fractional.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
};

} // namespace foundation
