#pragma once

#include <optional>

namespace gateway {

class Store;

// The simulated clock as the store keeps it: stopped at a time, or running at an offset from real time.
struct ClockState {
    bool frozen = false;
    double frozenAt = 0;
    double offset = 0; // added to real time while running
};

// Keeps the simulated clock in the store, so that the simulator started again on the same file goes on
// from the simulated time it had reached instead of falling back to real time.
class ClockRecords {
public:
    explicit ClockRecords(Store& store) : m_store(store) {}

    std::optional<ClockState> load();
    void save(const ClockState& state);

private:
    Store& m_store;
};

} // namespace gateway
