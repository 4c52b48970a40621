#pragma once

#include <cstddef>
#include <vector>

struct pollfd;

namespace foundation {

// Something the run loop waits on beside its tasks and timers: descriptors to poll and a deadline in
// real time, whatever the loop's clock (network transfers). Both calls come on the loop's thread.
class EventSource {
public:
    virtual ~EventSource() = default;
    // Appends the descriptors to wait on; returns the longest real wait, in seconds, before `dispatch`
    // must run even if none of them is ready (negative: no limit).
    virtual double prepare(std::vector<pollfd>& descriptors) = 0;
    // After the wait: handles the descriptors it appended (with what the wait reported on each) and a
    // deadline that has passed. It must not call back into the loop but to post.
    virtual void dispatch(const pollfd* descriptors, std::size_t count) = 0;
};

} // namespace foundation
