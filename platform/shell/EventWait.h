#pragma once

#include <atomic>
#include <cstdint>

struct SDL_Window;
union SDL_Event;

namespace shell {

// The window's wait for its next event, which any thread can end early.
// SDL's own wait is not used on X11: while it waits, SDL wakes itself by sending a message to the
// window through a second connection to the X server, also for events it queues while handling one (a
// key press). A window destroyed before the server has read that message gets the message refused,
// and Xlib's default error handler then ends the process with status 1 as it closes the connection.
// So on X11 the wait polls the window's X connection and an eventfd of its own, and SDL's queue is
// only ever polled; on other video drivers SDL waits, woken by an event pushed into its queue.
class EventWait {
public:
    EventWait();
    ~EventWait();
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;

    // Waits on the display connection of `window`'s video driver from now on.
    void attach(SDL_Window* window);
    // The next event, waiting up to `milliseconds` for one; false when none came (the wait ran out
    // or was woken).
    bool next(SDL_Event& event, int milliseconds);
    // Ends the current wait, or the next one, early. Safe from any thread.
    void wake();

private:
    int m_wakeDescriptor = -1;
    std::atomic<int> m_displayDescriptor{-1};
    std::uint32_t m_wakeEvent = 0;
};

} // namespace shell
