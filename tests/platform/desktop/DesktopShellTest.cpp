#include "platform/shell/DesktopShell.h"
#include "platform/shell/SignalWatcher.h"
#include "platform/shell/SnapshotWriter.h"

#include "platform/render/Frame.h"
#include "platform/render/Renderer.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/kits/SoundPlayer.h"

#include "platform/testing/Driver.h"

#include "platform/ui/Animation.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ResourceResolver.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include "tests/platform/foundation/TemporaryFolder.h"
#include "tests/support/screens/FixtureImages.h"
#include "tests/support/screens/FixtureScreens.h"
#include "tests/support/xserver/FakeXServer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The desktop window on SDL's off-screen video driver: the shell's own loop with events pushed in.
class DesktopShellTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    harness::Driver driver{options()};
    std::shared_ptr<ui::TabBarController> tabs;
    std::shared_ptr<ui::Window> window;

    static harness::LaunchOptions options() {
        harness::LaunchOptions o;
        o.httpClient = false;
        return o;
    }

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        fixtures::FixtureImages::install(folder.path());
        tabs = fixtures::makeTabFrame();
        window = driver.show(tabs);
    }

    static void push(Uint32 type, int x = 0, int y = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
    static void pushText(const char* text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
        SDL_PushEvent(&event);
    }
};

// Mouse events in window pixels become taps at the points under them; the window paints the screen
// and closes on request.
TEST_F(DesktopShellTest, MouseClicksInTheWindowAreTapsOnThePhone) {
    shell::WindowOptions options;
    options.scale = 1.5;
    shell::DesktopShell desktop(options);
    ASSERT_TRUE(desktop.open());
    EXPECT_EQ(desktop.windowScale(), 1.5);

    const auto& item = tabs->tabBar()->buttons()[2];
    ui::Point at = item->convertPointTo(item->bounds().center(), nullptr);
    push(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x * 1.5), static_cast<int>(at.y * 1.5));
    push(SDL_MOUSEBUTTONUP, static_cast<int>(at.x * 1.5), static_cast<int>(at.y * 1.5));
    push(SDL_QUIT);
    EXPECT_EQ(desktop.run(), 0);
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_EQ(desktop.framesPainted(), 1) << "painted once before the events, and not again before closing";
}

// The window hears the sounds the application plays: its speaker opens with the first one, and not
// before (an idle window opens no audio device).
TEST_F(DesktopShellTest, SoundsPlayedWhileTheWindowRunsAreHeard) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto jingle = ui::ResourceResolver::standard()->pathForResource("caiHongBaoNew", "mp3");
    ASSERT_TRUE(jingle);
    {
        shell::DesktopShell quiet;
        ASSERT_TRUE(quiet.open());
        push(SDL_QUIT);
        EXPECT_EQ(quiet.run(), 0);
        EXPECT_FALSE(quiet.sound().isOpen());
    }
    shell::DesktopShell desktop;
    ASSERT_TRUE(desktop.open());
    foundation::Environment::current().runLoop->post([path = *jingle] { kits::SoundPlayer(path).play(); });
    push(SDL_QUIT);
    EXPECT_EQ(desktop.run(), 0);
    EXPECT_TRUE(desktop.sound().isOpen());
    EXPECT_EQ(kits::SoundPlayer::played(), std::vector<std::string>{*jingle}) << "recorded all the same";
    ::unsetenv("SDL_AUDIODRIVER");
}

// While a view moves the window paints frame after frame (the manual clock holds the animation
// midway); with nothing moving, once the window has settled, it paints nothing more.
TEST_F(DesktopShellTest, MovingViewsArePaintedFrameByFrameAndAnIdleWindowIsNot) {
    using namespace std::chrono_literals;
    auto& loop = *foundation::Environment::current().runLoop;
    // Frames painted over a while after the window has settled (or as soon as `enough` are painted).
    auto framesOver = [&loop](shell::DesktopShell& desktop, int enough) {
        int painted = 0;
        std::thread meter([&] {
            std::this_thread::sleep_for(300ms);
            const int settled = desktop.framesPainted();
            for (auto waited = 0ms; waited < 10s && painted < enough; waited += 10ms) {
                std::this_thread::sleep_for(10ms);
                painted = desktop.framesPainted() - settled;
                if (enough == 0 && waited >= 300ms) break;
            }
            loop.post([&desktop] { desktop.quit(); });
        });
        EXPECT_EQ(desktop.run(), 0);
        meter.join();
        return painted;
    };
    {
        shell::DesktopShell idle;
        ASSERT_TRUE(idle.open());
        EXPECT_EQ(framesOver(idle, 0), 0) << "an idle window paints nothing";
    }
    auto coin = ui::make<ui::View>(ui::Rect{100, -40, 40, 40});
    window->addSubview(coin);
    ui::Animation::animate(2.0, [&] { coin->setFrame({100, 667, 40, 40}); });
    shell::DesktopShell moving;
    ASSERT_TRUE(moving.open());
    EXPECT_GE(framesOver(moving, 5), 5) << "a frame on every tick of the frame timer";
}

// Typed text reaches the field being edited.
TEST_F(DesktopShellTest, TypedTextReachesTheFieldBeingEdited) {
    tabs->setSelectedIndex(2);
    window->layoutIfNeeded();
    auto navigation = std::static_pointer_cast<ui::NavigationController>(tabs->viewControllers()[2]);
    auto form = std::static_pointer_cast<fixtures::FormScreen>(navigation->topViewController());
    driver.tap(form->phone);
    ASSERT_TRUE(form->phone->isFirstResponder());

    shell::DesktopShell desktop;
    ASSERT_TRUE(desktop.open());
    pushText("138");
    push(SDL_QUIT);
    EXPECT_EQ(desktop.run(), 0);
    EXPECT_EQ(form->phone->text(), "138");
}

// An environment variable set (or unset, for nothing) for the life of the object, then restored.
class DesktopShellTestVariable {
public:
    DesktopShellTestVariable(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~DesktopShellTestVariable() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }
    DesktopShellTestVariable(const DesktopShellTestVariable&) = delete;
    DesktopShellTestVariable& operator=(const DesktopShellTestVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// A display that does not answer gives no window, and says why, instead of a window on a screen nobody
// sees (SDL falls back to its offscreen driver); a video driver the caller names is used as named.
TEST_F(DesktopShellTest, ADisplayThatDoesNotAnswerGivesNoWindow) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* driver;
        const char* failure; // nothing: the window opens
    };
    for (Case c : {Case{":9876", nullptr, nullptr, "nothing answers on DISPLAY=:9876 (SDL: "},
                   Case{nullptr, "gold-no-such-wayland", nullptr,
                        "nothing answers on WAYLAND_DISPLAY=gold-no-such-wayland (SDL: "},
                   Case{":9876", "gold-no-such-wayland", nullptr,
                        "nothing answers on DISPLAY=:9876 or WAYLAND_DISPLAY=gold-no-such-wayland"},
                   Case{nullptr, nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                   Case{":9876", nullptr, "dummy", nullptr}, Case{nullptr, nullptr, "dummy", nullptr}}) {
        DesktopShellTestVariable display("DISPLAY", c.display);
        DesktopShellTestVariable wayland("WAYLAND_DISPLAY", c.wayland);
        // Where the Wayland client looks for the display's socket; without it, it complains on stderr.
        DesktopShellTestVariable runtime("XDG_RUNTIME_DIR", folder.path().c_str());
        DesktopShellTestVariable driver("SDL_VIDEODRIVER", c.driver);
        const std::string named = std::string(c.display ? c.display : "-") + " " +
                                  (c.wayland ? c.wayland : "-") + " " + (c.driver ? c.driver : "-");
        EXPECT_EQ(shell::hasDisplay(), c.display || c.wayland) << named;
        shell::DesktopShell desktop;
        EXPECT_EQ(desktop.open(), c.failure == nullptr) << named;
        EXPECT_EQ(desktop.openFailure().rfind(c.failure ? c.failure : "", 0), 0u)
            << named << " gave: " << desktop.openFailure();
    }
}

// An X server that refuses the client's authorisation is not tried: SDL would open the display through
// Xlib, which writes the server's reason on the error stream and fails. The failure names the refusal,
// and a Wayland display, when named, is tried without X11; a driver the caller names other than X11
// never meets the server.
TEST_F(DesktopShellTest, AnXServerThatRefusesAuthorisationIsNamedAndNotTried) {
    fixtures::FakeXServer server(fixtures::FakeXServer::Behaviour::Refusing);
    ASSERT_GE(server.displayNumber(), 0);
    const std::string display = server.display();
    const std::string authority = folder.path() + "/no-Xauthority";
    const std::string refusal =
        "the X server on DISPLAY=" + display +
        " refused authorisation: Authorization required, but no authorization protocol "
        "specified (no credentials: " +
        authority + " has none for this display)";
    struct Case {
        const char* wayland;
        const char* driver;
        std::string failure; // empty: the window opens
        int connections;
    };
    for (const Case& c :
         {Case{nullptr, nullptr, refusal, 1},
          Case{"gold-no-such-wayland", nullptr,
               refusal + "; nothing answers on WAYLAND_DISPLAY=gold-no-such-wayland (SDL: ", 2},
          Case{nullptr, "x11", refusal, 3}, Case{nullptr, "dummy", "", 3}}) {
        DesktopShellTestVariable displayVariable("DISPLAY", display.c_str());
        DesktopShellTestVariable wayland("WAYLAND_DISPLAY", c.wayland);
        DesktopShellTestVariable runtime("XDG_RUNTIME_DIR", folder.path().c_str());
        DesktopShellTestVariable driver("SDL_VIDEODRIVER", c.driver);
        DesktopShellTestVariable file("XAUTHORITY", authority.c_str());
        const std::string named =
            std::string(c.wayland ? c.wayland : "-") + " " + (c.driver ? c.driver : "-");
        ::testing::internal::CaptureStderr();
        shell::DesktopShell desktop;
        const bool opened = desktop.open();
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(opened, c.failure.empty()) << named;
        EXPECT_EQ(desktop.openFailure().rfind(c.failure, 0), 0u)
            << named << " gave: " << desktop.openFailure();
        EXPECT_EQ(errors.find("Authorization required"), std::string::npos) << named << " wrote: " << errors;
        EXPECT_EQ(server.connectionsTaken(), c.connections) << named;
    }
}

// A script shown in the window: `hold` paints the screen and keeps it for the pause while the clock
// stands, passes no click on (the script alone drives the phone), and ends early when the window is
// closed. A SIGUSR1 meanwhile, with no snapshot file given, is ignored instead of ending the process.
TEST_F(DesktopShellTest, HoldShowsTheScreenForThePauseAndTakesNoInput) {
    shell::DesktopShell desktop;
    ASSERT_TRUE(desktop.open());
    const double clock = driver.now();
    const auto& item = tabs->tabBar()->buttons()[2];
    ui::Point at = item->convertPointTo(item->bounds().center(), nullptr);
    const double scale = desktop.windowScale();
    push(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x * scale), static_cast<int>(at.y * scale));
    push(SDL_MOUSEBUTTONUP, static_cast<int>(at.x * scale), static_cast<int>(at.y * scale));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(desktop.hold(0.3));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
    EXPECT_EQ(tabs->selectedIndex(), 0) << "the click was not passed on";
    EXPECT_GE(desktop.framesPainted(), 1);
    EXPECT_EQ(driver.now(), clock);

    std::raise(SIGUSR1);
    EXPECT_TRUE(desktop.hold(0.1)) << "still here after SIGUSR1";
    push(SDL_QUIT);
    EXPECT_FALSE(desktop.hold(20)) << "closed";
}

// Left open after a script, the window moves the application's manual clock on with real time, so
// its timers fire as on the phone.
TEST_F(DesktopShellTest, AFollowedManualClockMovesWithRealTime) {
    shell::WindowOptions options;
    options.followedClock =
        std::dynamic_pointer_cast<foundation::ManualClock>(foundation::Environment::current().clock);
    ASSERT_TRUE(options.followedClock);
    shell::DesktopShell desktop(options);
    ASSERT_TRUE(desktop.open());
    auto& loop = *foundation::Environment::current().runLoop;
    const double start = driver.now();
    bool fired = false;
    auto timer = loop.scheduleTimer(0.2, false, [&fired] { fired = true; });
    auto closer = loop.scheduleTimer(0.4, false, [&desktop] { desktop.quit(); });
    // Ends the window should the clock stand still.
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread guard([&] {
        std::unique_lock lock(mutex);
        if (!ended.wait_for(lock, std::chrono::seconds(10), [&done] { return done; })) desktop.quit();
    });
    EXPECT_EQ(desktop.run(), 0);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    ended.notify_all();
    guard.join();
    EXPECT_TRUE(fired);
    EXPECT_GE(driver.now() - start, 0.4);
}

// The window's status bar shows the application's clock: when the clock moves on by an hour and a
// minute while the window runs, the window paints again, its status bar as the renderer paints it at
// the clock's new time, no longer as at the start.
TEST_F(DesktopShellTest, TheStatusBarFollowsTheClockWhileTheWindowRuns) {
    shell::DesktopShell desktop;
    ASSERT_TRUE(desktop.open());
    auto& loop = *foundation::Environment::current().runLoop;
    const double scale = desktop.windowScale();
    render::Renderer renderer;
    const render::Frame atStart = renderer.paint(*window, scale);
    std::thread mover([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (desktop.framesPainted() < 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const int painted = desktop.framesPainted();
        loop.post([this] { driver.clock().setNow(driver.now() + 61 * 60); });
        while (desktop.framesPainted() == painted && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        desktop.quit();
    });
    EXPECT_EQ(desktop.run(), 0);
    mover.join();
    const render::Frame* shown = desktop.paintedFrame();
    ASSERT_TRUE(shown);
    const render::Frame expected = renderer.paint(*window, scale);
    auto topsEqual = [scale](const render::Frame& a, const render::Frame& b) {
        const int rows = static_cast<int>(ui::DeviceProfile::current().statusBarHeight * scale);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return false;
        return true;
    };
    EXPECT_TRUE(topsEqual(*shown, expected)) << "the clock's new time";
    EXPECT_FALSE(topsEqual(*shown, atStart)) << "not the time at the start";
}

// A snapshot is a PNG of the device's pixel size, written whole under its name.
TEST_F(DesktopShellTest, SnapshotsAreWrittenWholeAtTheDevicePixelSize) {
    shell::SnapshotWriter writer;
    std::string path = folder.path() + "/screen.png";
    ASSERT_TRUE(writer.write(*window, path));
    auto frame = render::Frame::readPNG(path);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width(), ui::DeviceProfile::current().pixelSize().width);
    EXPECT_EQ(frame->height(), ui::DeviceProfile::current().pixelSize().height);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    EXPECT_FALSE(writer.write(*window, folder.path() + "/missing/screen.png"));
}

// The signal watcher calls back on its own thread for each signal, and restores the old handling.
TEST(SignalWatcherTest, EachSignalCallsTheWatcherBack) {
    std::mutex mutex;
    std::condition_variable signalled;
    int calls = 0;
    {
        shell::SignalWatcher watcher(SIGUSR2, [&] {
            std::lock_guard lock(mutex);
            ++calls;
            signalled.notify_all();
        });
        ASSERT_TRUE(watcher.isWatching());
        for (int expected = 1; expected <= 2; ++expected) {
            std::raise(SIGUSR2);
            std::unique_lock lock(mutex);
            EXPECT_TRUE(
                signalled.wait_for(lock, std::chrono::seconds(20), [&] { return calls == expected; }));
        }
    }
    struct sigaction current {};
    ::sigaction(SIGUSR2, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

// One watcher may watch several signals and tells which one came; an ignored signal (as a program
// started in the background by a script inherits SIGINT) is watched all the same.
TEST(SignalWatcherTest, WatchesSeveralSignalsIncludingAnIgnoredOne) {
    ::signal(SIGUSR2, SIG_IGN);
    std::mutex mutex;
    std::condition_variable signalled;
    std::vector<int> received;
    {
        shell::SignalWatcher watcher({SIGUSR1, SIGUSR2}, [&](int signal) {
            std::lock_guard lock(mutex);
            received.push_back(signal);
            signalled.notify_all();
        });
        std::raise(SIGUSR2);
        {
            std::unique_lock lock(mutex);
            ASSERT_TRUE(
                signalled.wait_for(lock, std::chrono::seconds(20), [&] { return received.size() == 1; }));
        }
        std::raise(SIGUSR1);
        std::unique_lock lock(mutex);
        ASSERT_TRUE(signalled.wait_for(lock, std::chrono::seconds(20), [&] { return received.size() == 2; }));
    }
    EXPECT_EQ(received, (std::vector<int>{SIGUSR2, SIGUSR1}));
    struct sigaction current {};
    ::sigaction(SIGUSR2, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_IGN) << "the ignored disposition comes back";
    ::signal(SIGUSR2, SIG_DFL);
}

} // namespace
