#pragma once

#include <chrono>

// Wall time since it was made (or restarted), for the timed harnesses.
class Stopwatch {
public:
    void restart() { m_start = Clock::now(); }
    double seconds() const { return std::chrono::duration<double>(Clock::now() - m_start).count(); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_start = Clock::now();
};
