/*
 * The display descriptor selects the mechanism for both waiting and waking: at -1 SDL's queue
 * serves both, otherwise poll and the eventfd do, so next and wake must test it alike.
 */
#include "platform/shell/EventWait.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace shell {

EventWait::EventWait() : m_wakeEvent(SDL_RegisterEvents(1)) {
    m_wakeDescriptor = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

EventWait::~EventWait() {
    if (m_wakeDescriptor >= 0) ::close(m_wakeDescriptor);
}

void EventWait::attach(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Without an eventfd the display descriptor stays -1, since a poll on the connection alone
    // could not be woken.
    if (m_wakeDescriptor < 0 || !window || !SDL_GetWindowWMInfo(window, &info)) return;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11) m_displayDescriptor = ConnectionNumber(info.info.x11.display);
#endif
}

bool EventWait::next(SDL_Event& event, int milliseconds) {
    // Polling reads whatever the connection holds into SDL's queue, so that a poll of the connection
    // below sees only what arrives later.
    if (SDL_PollEvent(&event) != 0) return true;
    const int display = m_displayDescriptor.load();
    if (display < 0) return SDL_WaitEventTimeout(&event, milliseconds) != 0;
    pollfd waited[2] = {{display, POLLIN, 0}, {m_wakeDescriptor, POLLIN, 0}};
    // Reading resets the eventfd's count, or every later poll would return at once. Three wakes
    // before this read add up to 3 and end a single wait.
    if (::poll(waited, 2, milliseconds) > 0 && (waited[1].revents & POLLIN) != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] ssize_t drained = ::read(m_wakeDescriptor, &count, sizeof count);
    }
    return SDL_PollEvent(&event) != 0;
}

void EventWait::wake() {
    if (m_displayDescriptor.load() >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(m_wakeDescriptor, &one, sizeof one);
        return;
    }
    SDL_Event event{};
    event.type = m_wakeEvent;
    SDL_PushEvent(&event);
}

} // namespace shell
