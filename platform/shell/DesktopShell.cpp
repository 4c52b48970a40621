#include "platform/shell/DesktopShell.h"

#include "platform/shell/SdlScreen.h"
#include "platform/shell/SignalWatcher.h"

#include "platform/kits/SoundPlayer.h"

#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/RealClock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <csignal>

namespace shell {

namespace {

// Points scrolled by one step of the wheel.
constexpr double kWheelStep = 40;
// The longest sleep between two looks at the clock (the status bar shows minutes).
constexpr double kLongestWait = 60;
// The time between two frames while something moves.
constexpr double kFrameSeconds = 1.0 / 60;
// While transfers are in flight, the wait lasts only this long (plus the millisecond added below),
// so that the loop's turns handle their sockets.
constexpr double kTransferTurn = 0;

foundation::RunLoop& runLoop() {
    return *foundation::Environment::current().runLoop;
}

// The longest wait for a window event while a script pauses.
constexpr double kHoldTurn = 0.05;

long minuteOf(double seconds) {
    return static_cast<long>(std::floor(seconds / 60));
}

// Ctrl+Q quits, as closing the window does.
bool isQuitKey(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q &&
           (event.key.keysym.mod & KMOD_CTRL) != 0;
}

} // namespace

DesktopShell::DesktopShell(WindowOptions options) : m_options(std::move(options)) {
    m_renderer.options.paintsAnimations = true;
}

DesktopShell::~DesktopShell() {
    stopShowing();
}

std::shared_ptr<ui::Window> DesktopShell::window() const {
    return ui::Application::shared().keyWindow();
}

double DesktopShell::windowScale() const {
    return m_screen ? m_screen->windowScale() : 0;
}

bool DesktopShell::chooseDisplay() {
    if (!m_chosenScreen) m_chosenScreen = std::make_unique<SdlScreen>();
    if (m_chosenScreen->chooseDisplay()) return true;
    m_openFailure = m_chosenScreen->failure();
    m_chosenScreen.reset();
    return false;
}

bool DesktopShell::open() {
    if (!chooseDisplay()) return false;
    const ui::DeviceProfile& device = ui::DeviceProfile::current();
    auto screen = std::move(m_chosenScreen);
    if (!screen->open(m_options.title, device.screenSize, device.scale, m_options.scale)) {
        m_openFailure = screen->failure();
        return false;
    }
    m_events.attach(screen->sdlWindow());
    m_screen = std::move(screen);
    return true;
}

void DesktopShell::startShowing() {
    if (m_showing) return;
    m_showing = true;
    foundation::RunLoop& loop = runLoop();
    // Removed in stopShowing, before the shell goes: the loop calls it under its lock.
    loop.setWakeUpHandler([this] { m_events.wake(); });
    // SIGUSR1 writes the screen when a snapshot file was given, and is ignored otherwise (its default
    // action would end the process).
    m_alive = std::make_shared<bool>(true);
    std::weak_ptr<bool> stillAlive = m_alive;
    m_userSignal = std::make_unique<SignalWatcher>(SIGUSR1, [this, stillAlive, &loop] {
        if (m_options.snapshotOnSignal.empty()) {
            foundation::Log::write("window: SIGUSR1 ignored; start with --snapshot-on-signal FILE to have "
                                   "the screen written on it");
            return;
        }
        loop.post([this, stillAlive] {
            if (stillAlive.lock()) writeSignalSnapshot();
        });
    });
    SDL_StartTextInput();
    kits::SoundPlayer::setOutput([this](const std::string& path) { m_sound.play(path); });
}

void DesktopShell::stopShowing() {
    if (!m_showing) return;
    m_showing = false;
    kits::SoundPlayer::setOutput(nullptr);
    SDL_StopTextInput();
    m_userSignal.reset();
    m_alive.reset();
    runLoop().setWakeUpHandler(nullptr);
}

void DesktopShell::quit() {
    m_quit = true;
    m_events.wake();
}

void DesktopShell::followRealTime() {
    if (!m_options.followedClock) return;
    const double now = foundation::RealClock().now();
    if (m_followedSince) m_options.followedClock->advance(now - *m_followedSince);
    m_followedSince = now;
}

int DesktopShell::run() {
    if (!m_screen) return 1;
    foundation::RunLoop& loop = runLoop();
    startShowing();
    std::shared_ptr<foundation::Timer> closer;
    if (m_options.closeAfterSeconds > 0)
        closer = loop.scheduleTimer(m_options.closeAfterSeconds, false, [this] { quit(); });

    while (!m_quit) {
        followRealTime();
        if (loop.runDueWork()) m_dirty = true;
        if (m_quit) break;
        if (minuteOf(loop.now()) != m_paintedMinute) m_dirty = true;
        // While views move, a frame on every tick; when they stop, one more at their final places.
        bool animating = ui::Presentation::isAnimating(loop.now());
        if (animating || m_animating) m_dirty = true;
        m_animating = animating;
        if (m_dirty) repaint();
        SDL_Event event;
        if (m_events.next(event, waitMilliseconds())) {
            handle(event);
            while (!m_quit && SDL_PollEvent(&event) != 0)
                handle(event);
        }
    }

    if (closer) closer->invalidate();
    stopShowing();
    return 0;
}

bool DesktopShell::hold(double seconds) {
    if (!m_screen) return false;
    startShowing();
    // The clock stands while the script pauses: what an animation moves is shown where it goes.
    const bool paintsAnimations = m_renderer.options.paintsAnimations;
    m_renderer.options.paintsAnimations = false;
    m_dirty = true;
    const foundation::RealClock clock;
    const double end = clock.now() + seconds;
    while (!m_quit) {
        // Only what was posted from outside runs (a snapshot asked by SIGUSR1, an answer arriving);
        // what it changes is shown.
        if (runLoop().runDueWork()) m_dirty = true;
        if (m_dirty) repaint();
        const double left = end - clock.now();
        if (left <= 0) break;
        SDL_Event event;
        if (!m_events.next(event, static_cast<int>(std::ceil(std::min(left, kHoldTurn) * 1000)))) continue;
        do {
            // Closing and repainting; the script alone touches the phone.
            if (event.type == SDL_QUIT || event.type == SDL_WINDOWEVENT || isQuitKey(event)) handle(event);
        } while (!m_quit && SDL_PollEvent(&event) != 0);
    }
    m_renderer.options.paintsAnimations = paintsAnimations;
    return !m_quit;
}

int DesktopShell::waitMilliseconds() const {
    foundation::RunLoop& loop = runLoop();
    if (loop.hasPostedTasks()) return 0;
    double now = loop.now();
    double wait = std::min(kLongestWait, (minuteOf(now) + 1) * 60.0 - now);
    if (auto timer = loop.secondsUntilNextTimer()) wait = std::min(wait, *timer);
    if (m_animating) wait = std::min(wait, kFrameSeconds);
    // Transfers progress in the loop's turns; the event wait does not include their sockets.
    if (loop.transfersInFlight() > 0) wait = std::min(wait, kTransferTurn);
    // A millisecond over, so that what was waited for is due when the wait ends.
    return static_cast<int>(std::ceil(std::max(0.0, wait) * 1000)) + 1;
}

void DesktopShell::handle(const SDL_Event& event) {
    auto shown = window();
    switch (event.type) {
    case SDL_QUIT:
        m_quit = true;
        return;
    case SDL_WINDOWEVENT:
        m_dirty = true;
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        return handlePointer(event);
    default:
        break;
    }
    if (!shown) return;
    double scale = m_screen->windowScale();
    switch (event.type) {
    case SDL_MOUSEWHEEL: {
        double direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        m_input.wheel(*shown, {event.wheel.mouseX / scale, event.wheel.mouseY / scale},
                      -event.wheel.preciseX * kWheelStep * direction,
                      event.wheel.preciseY * kWheelStep * direction);
        break;
    }
    case SDL_TEXTINPUT:
        m_input.text(*shown, event.text.text);
        break;
    case SDL_TEXTEDITING:
        m_input.composition(*shown, event.edit.text);
        break;
    case SDL_KEYDOWN: {
        SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) m_input.key(*shown, InputRouter::Key::Return);
        if (key == SDLK_BACKSPACE) m_input.key(*shown, InputRouter::Key::Backspace);
        bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (isQuitKey(event)) {
            m_quit = true;
            return;
        }
        bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
        if (key == SDLK_ESCAPE || (key == SDLK_LEFT && alt)) m_input.goBack(*shown, runLoop().now());
        if (key == SDLK_v && ctrl && SDL_HasClipboardText()) {
            char* text = SDL_GetClipboardText();
            m_input.paste(*shown, text);
            SDL_free(text);
        }
        break;
    }
    default:
        return;
    }
    m_dirty = true;
}

void DesktopShell::handlePointer(const SDL_Event& event) {
    auto shown = window();
    if (!shown) return;
    double scale = m_screen->windowScale();
    double now = runLoop().now();
    if (event.type == SDL_MOUSEMOTION) {
        if (!(event.motion.state & SDL_BUTTON_LMASK) || !m_input.isTouching()) return;
        m_input.pointerMoved(*shown, {event.motion.x / scale, event.motion.y / scale}, now);
    } else {
        if (event.button.button != SDL_BUTTON_LEFT) return;
        ui::Point at{event.button.x / scale, event.button.y / scale};
        if (event.type == SDL_MOUSEBUTTONDOWN)
            m_input.pointerDown(*shown, at, now);
        else
            m_input.pointerUp(*shown, at, now);
    }
    m_dirty = true;
}

void DesktopShell::repaint() {
    m_dirty = false;
    ui::Size points = ui::DeviceProfile::current().screenSize;
    double scale = m_screen->pixelScale();
    if (!m_frame)
        m_frame.emplace(static_cast<int>(std::lround(points.width * scale)),
                        static_cast<int>(std::lround(points.height * scale)));
    if (auto shown = window()) {
        shown->layoutIfNeeded();
        if (m_pages.updateContentSizes(*shown)) shown->layoutIfNeeded();
        m_renderer.paintInto(*m_frame, *shown, scale);
    }
    m_screen->present(*m_frame);
    ++m_frames;
    m_paintedMinute = minuteOf(runLoop().now());
}

void DesktopShell::writeSignalSnapshot() {
    auto shown = window();
    if (!shown) return;
    shown->layoutIfNeeded();
    if (!m_snapshots.write(*shown, m_options.snapshotOnSignal))
        foundation::Log::write("window: cannot write the snapshot " + m_options.snapshotOnSignal);
}

int runWindow(const WindowOptions& options) {
    DesktopShell shell(options);
    if (!shell.open()) {
        foundation::Log::write("window: " + shell.openFailure());
        return 1;
    }
    return shell.run();
}

bool hasDisplay() {
    return SdlScreen::hasDisplay();
}

} // namespace shell
