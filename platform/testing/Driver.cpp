/*
 * Builds an environment around a manual clock, starts an application or a fixture window in it,
 * and moves its time. The constructor puts the environment in force through m_scope and clears the
 * shared objects that outlive a driver; the destructor takes it all down while the environment
 * still stands. Launching, showing, life-cycle events and time steps end in settle(), so the
 * caller finds due work done and the window laid out. The clock moves only when advance() or
 * waitUntil() moves it here.
 */
#include "platform/testing/Driver.h"

#include "platform/kits/Analytics.h"
#include "platform/kits/SoundPlayer.h"
#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ResourceResolver.h"
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ResourceFolder.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"

#include <cstdlib>

namespace harness {

// The driver's world and its time: the environment it sets up, launching, the run loop and the manual
// clock, life-cycle events and snapshots. The other families of actions are in DriverFinding.cpp,
// DriverTouches.cpp, DriverDragging.cpp, DriverTyping.cpp, DriverNavigation.cpp and DriverReading.cpp.

namespace {

// One hook serves all drivers. As a function-local static it is built at first use, so it can be
// set before any driver exists.
Driver::SnapshotHook& snapshotHook() {
    static Driver::SnapshotHook hook;
    return hook;
}

// mkdtemp writes the final name over the X's in place, so it needs a writable, null-terminated
// copy of the pattern. When it fails, a fixed name in the same place is returned.
std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "goldsaving-driver-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) return std::filesystem::temp_directory_path() / "goldsaving-driver";
    return buffer.data();
}

// Later sources win: the defaults, then the settings file, then options.settings, which replaces
// the whole object, file values included, and last the gateway address alone. A file that cannot
// be loaded leaves the defaults and a line in the log.
foundation::Settings settingsFor(const LaunchOptions& options) {
    foundation::Settings settings = foundation::Settings::defaults();
    if (!options.settingsFile.empty()) {
        std::string error;
        if (auto loaded = foundation::Settings::loadOverrides(options.settingsFile, &error))
            settings = *loaded;
        else
            foundation::Log::write("driver: settings file not used: " + error);
    }
    if (options.settings) settings = *options.settings;
    if (!options.gatewayBaseURL.empty()) settings.gatewayBaseURL = options.gatewayBaseURL;
    return settings;
}

} // namespace

// Defined here so that the header needs no environment types.
struct Driver::Scope {
    explicit Scope(foundation::Environment environment) : environment(std::move(environment)) {}
    foundation::ScopedEnvironment environment;
};

Driver::Driver(LaunchOptions options) : m_options(std::move(options)) {
    m_clock = std::make_shared<foundation::ManualClock>(
        m_options.clockStart.value_or(foundation::ManualClock::kDefaultStart));
    m_touchClock = m_clock->now();
    if (m_options.dataFolder.empty()) {
        m_dataFolder = makeTemporaryFolder();
        // Only a folder made here is deleted by the destructor; one named in the options stays.
        m_ownsDataFolder = true;
    } else {
        m_dataFolder = m_options.dataFolder;
        std::filesystem::create_directories(m_dataFolder);
    }
    foundation::Environment e;
    e.clock = m_clock;
    // The loop shares the driver's clock, so moving that clock is what makes delayed work due.
    e.runLoop = std::make_shared<foundation::RunLoop>(m_clock);
    e.notificationCenter = std::make_shared<foundation::NotificationCenter>();
    e.settings = std::make_shared<foundation::Settings>(settingsFor(m_options));
    e.userDefaults = std::make_shared<foundation::UserDefaults>(m_dataFolder.string(), e.runLoop);
    if (m_options.httpClient) e.httpClient = std::make_shared<net::HttpClient>(e.runLoop, *e.settings);
    auto profile = ui::DeviceProfile::named(m_options.device);
    e.device = std::make_shared<ui::DeviceProfile>(profile ? *profile : ui::DeviceProfile::standard());
    // Installed before the resets below, so that they already run in the new environment.
    m_scope = std::make_unique<Scope>(std::move(e));
    if (!m_options.resourceFolder.empty()) {
        foundation::ResourceFolder::setPath(m_options.resourceFolder);
        ui::ResourceResolver::setCurrent(ui::ResourceResolver::standard());
    }
    // These objects are shared by the whole process and would otherwise carry alerts, notices and
    // records over from an earlier driver.
    ui::Application::shared().reset();
    ui::AlertView::dismissAll();
    ui::AlertView::clearHistory();
    kits::ProgressHUD::clearNoticeHistory();
    kits::PushClient::shared().reset();
    kits::ShareKit::shared().reset();
    kits::Analytics::shared().reset();
    kits::SoundPlayer::played().clear();
}

// The order matters: alerts, application and window go first, while the environment they use is
// current; the defaults are flushed before the scope ends; the folder goes last. The error code
// keeps a failed removal from throwing out of the destructor.
Driver::~Driver() {
    ui::AlertView::dismissAll();
    ui::Application::shared().reset();
    m_fixtureWindow.reset();
    if (auto defaults = foundation::Environment::current().userDefaults) defaults->flush();
    m_scope.reset();
    if (m_ownsDataFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(m_dataFolder, ignored);
    }
}

bool Driver::launch(std::shared_ptr<ui::ApplicationDelegate> delegate, const nlohmann::json& launchOptions) {
    ui::Application::shared().setDelegate(std::move(delegate));
    bool result = ui::Application::shared().launch(launchOptions);
    settle();
    return result;
}

std::shared_ptr<ui::Window> Driver::show(const std::shared_ptr<ui::ViewController>& root) {
    m_fixtureWindow = ui::make<ui::Window>(ui::DeviceProfile::current().screenBounds());
    m_fixtureWindow->setBackgroundColor(ui::Color::whiteColor());
    m_fixtureWindow->setRootViewController(root);
    m_fixtureWindow->makeKeyAndVisible();
    settle();
    return m_fixtureWindow;
}

std::shared_ptr<ui::Window> Driver::window() const {
    return ui::Application::shared().keyWindow();
}

double Driver::now() const {
    return m_clock->now();
}

// Time: the run loop and the manual clock.

void Driver::settle() {
    // Work can change the layout and layout can queue more work, hence several passes. Without a
    // key window only the run loop runs.
    auto w = window();
    for (int pass = 0; pass < 3; ++pass) {
        runUntilIdle();
        if (w) w->layoutIfNeeded();
    }
}

bool Driver::runUntilIdle(double realSecondsLimit) {
    return foundation::Environment::current().runLoop->runUntilIdle(realSecondsLimit, m_giveUpCheck);
}

void Driver::advance(double seconds) {
    m_clock->advance(seconds);
    settle();
}

// The predicate is tested before the clock first moves, so a limit of 0 still gives it one test.
// With 0.25 it is tested at 0, 0.1, 0.2 and 0.3 s, and the clock ends 0.3 s on.
bool Driver::waitUntil(const std::function<bool()>& predicate, double virtualSeconds) {
    const double step = 0.1;
    for (double waited = 0;; waited += step) {
        settle();
        if (predicate()) return true;
        if (waited >= virtualSeconds) return false;
        m_clock->advance(step);
    }
}

// Life cycle.

void Driver::enterBackground() {
    ui::Application::shared().enterBackground();
    settle();
}

void Driver::becomeActive() {
    ui::Application::shared().enterForeground();
    settle();
}

void Driver::receiveRemoteNotification(const nlohmann::json& userInfo) {
    ui::Application::shared().receiveRemoteNotification(userInfo);
    settle();
}

// Snapshots.

bool Driver::snapshot(const std::string& path) {
    // Lays the window out but runs no pending work. False without a window or a hook, else
    // whatever the hook returns.
    auto w = window();
    if (!w || !snapshotHook()) return false;
    w->layoutIfNeeded();
    return snapshotHook()(*w, path);
}

void Driver::setSnapshotHook(SnapshotHook hook) {
    snapshotHook() = std::move(hook);
}

bool Driver::hasSnapshotHook() {
    return static_cast<bool>(snapshotHook());
}

} // namespace harness
