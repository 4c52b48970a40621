#pragma once

#include "gateway/store/ClockRecords.h"

#include <mutex>

namespace gateway {

// The simulator's clock: by default it follows real time; once set it stands still at the time given
// and moves only when advanced, so tests cross day boundaries and validity limits deterministically.
class SimClock {
public:
    double now() const;
    // The time in whole seconds since 1970, as the store keeps times.
    long long nowSeconds() const;
    bool isFrozen() const;
    // Stops the clock at `epochSeconds`.
    void set(double epochSeconds);
    // Moves the clock forward (or back, with a negative amount); a running clock keeps running.
    void advance(double seconds);
    // Lets the clock run again in real time from where it stands.
    void run();

    // What the store keeps of the clock, and the clock set back to it.
    ClockState state() const;
    void restore(const ClockState& state);

private:
    static double realNow();

    mutable std::mutex m_mutex;
    bool m_frozen = false;
    double m_frozenAt = 0;
    double m_offset = 0; // added to real time while running
};

} // namespace gateway
