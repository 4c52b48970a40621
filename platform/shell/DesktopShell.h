#pragma once

#include "platform/shell/EventWait.h"
#include "platform/shell/InputRouter.h"
#include "platform/shell/SdlSound.h"
#include "platform/shell/SnapshotWriter.h"
#include "platform/shell/WebViewPages.h"
#include "platform/shell/WindowOptions.h"

#include "platform/render/Frame.h"
#include "platform/render/Renderer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

union SDL_Event;

namespace ui {
class Window;
}

namespace shell {

class SdlScreen;
class SignalWatcher;

// The desktop front end: a window of the device's point size showing the application's key window.
// Mouse and keyboard reach the phone through the input router; the window is repainted only after
// something happened (an input event, a posted task, a timer, a new minute for the status bar clock),
// and between those it sleeps in the event wait until the run loop's next timer is due, so an idle
// window uses no CPU. While an animation moves views it paints them frame by frame, at the frame rate,
// and stops with one last frame when they stand still. While it runs, the sounds the application plays are
// heard through SDL2_mixer. Runs on the user-interface thread, in place of the run loop's own `run`.
class DesktopShell {
public:
    explicit DesktopShell(WindowOptions options = {});
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // Chooses the display to open the window on, giving an X server a few seconds to answer
    // (SdlScreen::chooseDisplay); false, with the reason in `openFailure()`, when there is none. `open`
    // chooses first when this was not called: a caller calls it to know when the wait for the display
    // is over and the window is about to show.
    bool chooseDisplay();
    // Opens the window; false, with the reason in `openFailure()`, when there is no display to open it
    // on (a screen that nobody sees does not count, unless SDL_VIDEODRIVER names it).
    bool open();
    const std::string& openFailure() const { return m_openFailure; }
    // Runs until the window is closed or `quit` is called; returns the process exit status.
    int run();
    // Shows the key window as it stands, its views at their places, for `seconds` of real time while
    // the application's clock stands (a script shown command by command). Meanwhile the window can be
    // closed but takes no input. False when it was closed or `quit` was called.
    bool hold(double seconds);
    // Ends `run` or `hold` after the current turn. Safe from any thread.
    void quit();
    bool isQuitting() const { return m_quit.load(); }

    // Safe from any thread.
    int framesPainted() const { return m_frames.load(); }
    double windowScale() const;
    // The speaker (user-interface thread).
    const SdlSound& sound() const { return m_sound; }
    // The last frame painted into the window, as it shows it; none before the first (user-interface
    // thread).
    const render::Frame* paintedFrame() const { return m_frame ? &*m_frame : nullptr; }

private:
    std::shared_ptr<ui::Window> window() const;
    // What the window needs while it shows the application (the loop's wake-ups, SIGUSR1, text input,
    // the speaker), set up before the first `hold` or `run` and undone at the end of `run`.
    void startShowing();
    void stopShowing();
    // Moves a followed manual clock on by the real time since the last turn.
    void followRealTime();
    void handle(const SDL_Event& event);
    void handlePointer(const SDL_Event& event);
    void repaint();
    void writeSignalSnapshot();
    int waitMilliseconds() const;

    WindowOptions m_options;
    // The screen whose display was chosen, until it opens.
    std::unique_ptr<SdlScreen> m_chosenScreen;
    std::unique_ptr<SdlScreen> m_screen;
    std::string m_openFailure;
    EventWait m_events;
    render::Renderer m_renderer;
    std::optional<render::Frame> m_frame;
    WebViewPages m_pages;
    InputRouter m_input{m_pages};
    SnapshotWriter m_snapshots;
    SdlSound m_sound;
    bool m_dirty = true;
    bool m_animating = false;
    std::atomic<bool> m_quit{false};
    bool m_showing = false;
    std::shared_ptr<bool> m_alive;
    std::unique_ptr<SignalWatcher> m_userSignal;
    std::optional<double> m_followedSince;
    std::atomic<int> m_frames{0};
    long m_paintedMinute = -1;
};

// Shows the application's key window on the desktop until the window is closed: the entry of
// `goldapp` when a display is present. Returns the process exit status (1 when no window opens).
int runWindow(const WindowOptions& options = {});
// True when a desktop display is named to open a window on (DISPLAY, WAYLAND_DISPLAY).
bool hasDisplay();

} // namespace shell
