// goldapp: the gold-savings application. With a display it shows itself in a desktop window (where a
// script of driver commands, when given, is shown run command by command); with --headless (or without
// a display) it runs without a window, driven by a script or by the tour of the four tabs.

#include "app/DemoTour.h"
#include "app/GatewayTrouble.h"
#include "app/GatewayWatch.h"
#include "app/ProgramOptions.h"
#include "app/StopSignals.h"

#include "core/AppBundle.h"
#include "core/AppDelegate.h"
#include "core/ScreenCatalog.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/FolderLock.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RealClock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Renderer.h"
#include "platform/shell/DesktopShell.h"
#include "platform/shell/ScriptParser.h"
#include "platform/shell/ScriptRunner.h"
#include "platform/testing/Driver.h"
#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

// "iphone4 (640x960), iphone5 (640x1136), ..."
std::string deviceList() {
    std::string list;
    for (const auto& name : ui::DeviceProfile::names()) {
        ui::Size pixels = ui::DeviceProfile::named(name)->pixelSize();
        list += (list.empty() ? "" : ", ") + name + " (" + std::to_string(std::lround(pixels.width)) + "x" +
                std::to_string(std::lround(pixels.height)) + ")";
    }
    return list;
}

// Why a script file cannot be run, or nothing when it can be read.
std::optional<std::string> unreadableScript(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return "it is a folder";
    std::ifstream in(path);
    if (!in) return std::string(std::strerror(errno));
    return std::nullopt;
}

// A script's command lines, read once: a script given on a pipe (--script /dev/stdin) has nothing left
// to read a second time, so the lines checked are the lines run.
using ScriptLines = std::vector<shell::ScriptLine>;

// Checks what can be checked before starting: the device, the settings file and the script, read whole
// (a typo on its last line is told before its first line runs, and before a window opens) into
// `script`.
bool validate(const ProgramOptions& options, ScriptLines& script) {
    if (!ui::DeviceProfile::named(options.device)) {
        std::cerr << "goldapp: unknown device \"" << options.device
                  << "\"; the devices, by name or pixel size, are " << deviceList() << "\n";
        return false;
    }
    std::string error;
    if (!options.settingsFile.empty() && !foundation::Settings::loadOverrides(options.settingsFile, &error)) {
        std::cerr << "goldapp: " << error << "\n";
        return false;
    }
    if (options.script.empty()) return true;
    if (auto reason = unreadableScript(options.script)) {
        std::cerr << "goldapp: the script " << options.script << " cannot be read: " << *reason << "\n";
        return false;
    }
    shell::ScriptResult refusal;
    auto lines = shell::ScriptParser::parseFile(options.script, refusal);
    if (!lines) {
        std::cerr << refusal.summary(options.script) << "\n";
        return false;
    }
    script = std::move(*lines);
    return true;
}

// The data folder, created when missing; nothing (with the reason told) when it is not a folder this
// user can read and write.
std::optional<std::string> prepareDataFolder(const ProgramOptions& options) {
    std::string folder =
        options.dataDir.empty() ? foundation::UserDefaults::defaultDataFolder() : options.dataDir;
    if (folder.empty()) {
        std::cerr << "goldapp: neither HOME nor XDG_DATA_HOME is set, so there is no default data folder; "
                     "name one with --data-dir DIR\n";
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::error_code ignored;
    if (std::filesystem::exists(folder, ignored) && !std::filesystem::is_directory(folder, ignored)) {
        std::cerr << "goldapp: the data folder " << folder << " is not a folder\n";
        return std::nullopt;
    }
    if (error) {
        std::cerr << "goldapp: the data folder " << folder << " cannot be created: " << error.message()
                  << "\n";
        return std::nullopt;
    }
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
        std::cerr << "goldapp: the data folder " << folder << " cannot be written: " << std::strerror(errno)
                  << "\n";
        return std::nullopt;
    }
    return folder;
}

// Says once, on the error stream, why the gateway gave the application nothing it could use (true
// then): it cannot be reached, answers only HTTP errors, or its answers are refused for their
// signatures. The screens' own notices then need no explanation line by line.
bool reportGatewayTrouble(const harness::Driver& driver) {
    auto trouble = GatewayTrouble::of(driver);
    if (trouble) std::cerr << *trouble << "\n";
    return trouble.has_value();
}

// The driver's world for the application: its data folder, settings and device, on the manual clock.
// The clock starts at the time of the start (whole seconds), as the gateway's pages and the status bar
// then agree, or where --clock-at puts it.
harness::LaunchOptions launchOptions(const ProgramOptions& options, const std::string& dataFolder) {
    harness::LaunchOptions launch;
    launch.dataFolder = dataFolder;
    launch.settingsFile = options.settingsFile;
    launch.device = options.device;
    launch.clockStart = options.clockAt.value_or(std::floor(foundation::RealClock().now()));
    return launch;
}

// Starts the application under the driver, with snapshots painted as the screen shows them.
void launchDriven(harness::Driver& driver) {
    auto renderer = std::make_shared<render::Renderer>();
    renderer->options.paintsAnimations = true;
    harness::Driver::setSnapshotHook([renderer](ui::Window& window, const std::string& path) {
        window.layoutIfNeeded();
        return renderer->writePNG(window, ui::DeviceProfile::current().scale, path);
    });
    ScreenCatalog::registerScreens();
    driver.launch(std::make_shared<AppDelegate>());
}

// A script's relative snapshot paths go to --snapshot-dir, by default to the data folder's "snapshots".
std::filesystem::path snapshotFolder(const ProgramOptions& options, const std::string& dataFolder) {
    return options.snapshotDir.empty() ? std::filesystem::path(dataFolder) / "snapshots"
                                       : std::filesystem::path(options.snapshotDir);
}

// Runs the script's lines, printing each as it goes and the outcome at the end.
shell::ScriptResult runScript(shell::ScriptRunner& runner, const ProgramOptions& options,
                              const ScriptLines& script, const std::string& dataFolder) {
    runner.setSnapshotFolder(snapshotFolder(options, dataFolder));
    shell::ScriptResult result = runner.run(script);
    (result.passed ? std::cout : std::cerr) << result.summary(options.script) << std::endl;
    return result;
}

// Headless, a stop ends the tour at once, and a script after its command.
int runHeadless(const ProgramOptions& options, const ScriptLines& script, const std::string& dataFolder,
                StopSignals& stops) {
    std::atomic<int> stopSignal{0};
    std::optional<StopSignals::Handling> stopping;
    if (!options.script.empty()) stopping.emplace(stops, [&stopSignal](int signal) { stopSignal = signal; });
    harness::Driver driver(launchOptions(options, dataFolder));
    // The tour and the script give up at the first request unanswered to its time-out.
    GatewayWatch watch(driver, std::cerr);
    launchDriven(driver);
    const bool troubled = reportGatewayTrouble(driver);
    // Without a gateway that answers, the tour would only show empty tabs and notices: the line above
    // says all. A gateway that stops answering later ends the tour there, said the same way.
    if (options.script.empty()) {
        if (troubled) return 1;
        const bool toured = runDemoTour(driver, std::cout, [&watch] { return watch.gaveUp(); });
        if (watch.gaveUp()) {
            reportGatewayTrouble(driver);
            return 1;
        }
        return toured ? 0 : 1;
    }
    shell::ScriptRunner runner(driver, &std::cout);
    runner.setStopCheck([&stopSignal, &watch] { return stopSignal.load() != 0 || watch.gaveUp(); });
    shell::ScriptResult result = runScript(runner, options, script, dataFolder);
    if (stopSignal.load() != 0) return 128 + stopSignal.load();
    if (!troubled && watch.gaveUp()) reportGatewayTrouble(driver);
    return result.passed ? 0 : 1;
}

// The script shown in the desktop window: the application runs on the driver's manual clock as it does
// headlessly, and after each command the window shows the screen for the pause. At the end the window
// stays open, the clock now following real time, until it is closed (or it closes, with
// --exit-after-script). Nothing, with the reason in `noWindow`, when no window could be opened.
std::optional<int> runScriptInWindow(const ProgramOptions& options, const ScriptLines& script,
                                     const std::string& dataFolder, StopSignals& stops,
                                     std::string& noWindow) {
    harness::Driver driver(launchOptions(options, dataFolder));
    shell::WindowOptions window;
    window.snapshotOnSignal = options.snapshotOnSignal;
    window.followedClock =
        std::dynamic_pointer_cast<foundation::ManualClock>(foundation::Environment::current().clock);
    shell::DesktopShell desktop(window);
    // A stop while the display is awaited ends the process at once; from then on, the script.
    if (!desktop.chooseDisplay()) {
        noWindow = desktop.openFailure();
        return std::nullopt;
    }
    std::atomic<int> stopSignal{0};
    StopSignals::Handling stopping(stops, [&stopSignal, &desktop](int signal) {
        stopSignal = signal;
        desktop.quit();
    });
    if (!desktop.open()) {
        noWindow = desktop.openFailure();
        return std::nullopt;
    }
    launchDriven(driver);
    reportGatewayTrouble(driver);
    shell::ScriptRunner runner(driver, &std::cout);
    runner.setStopCheck([&stopSignal, &desktop] { return stopSignal.load() != 0 || desktop.isQuitting(); });
    runner.setAfterEachCommand([&desktop, &options] { return desktop.hold(options.pauseSeconds); });
    desktop.hold(options.pauseSeconds);
    shell::ScriptResult result = runScript(runner, options, script, dataFolder);
    if (stopSignal.load() != 0) return 128 + stopSignal.load();
    if (!options.exitAfterScript && !desktop.isQuitting()) {
        std::cout << "goldapp: the script has ended; the window stays open until it is closed" << std::endl;
        desktop.run();
    }
    return result.passed ? 0 : 1;
}

// The application on the real clock, with the network, in a desktop window until the window closes,
// Ctrl+Q, or SIGINT or SIGTERM. Nothing, with the reason in `noWindow`, when no window could be opened.
std::optional<int> runWindowed(const ProgramOptions& options, const std::string& dataFolder,
                               StopSignals& stops, std::string& noWindow) {
    foundation::Environment environment;
    environment.clock = std::make_shared<foundation::RealClock>();
    environment.runLoop = std::make_shared<foundation::RunLoop>(environment.clock);
    environment.notificationCenter = std::make_shared<foundation::NotificationCenter>();
    foundation::Settings settings = foundation::Settings::defaults();
    if (!options.settingsFile.empty())
        if (auto loaded = foundation::Settings::loadOverrides(options.settingsFile)) settings = *loaded;
    environment.settings = std::make_shared<foundation::Settings>(settings);
    environment.userDefaults = std::make_shared<foundation::UserDefaults>(dataFolder, environment.runLoop);
    environment.httpClient = std::make_shared<net::HttpClient>(environment.runLoop, settings);
    environment.device = std::make_shared<ui::DeviceProfile>(*ui::DeviceProfile::named(options.device));
    foundation::ScopedEnvironment scope(environment);

    shell::WindowOptions window;
    window.snapshotOnSignal = options.snapshotOnSignal;
    shell::DesktopShell desktop(window);
    // A stop while the display is awaited ends the process at once. Handed to the loop before the
    // window shows, so that a stop sent as soon as it is seen ends the loop cleanly.
    if (!desktop.chooseDisplay()) {
        noWindow = desktop.openFailure();
        return std::nullopt;
    }
    StopSignals::Handling stopping(
        stops, [loop = environment.runLoop, &desktop](int) { loop->post([&desktop] { desktop.quit(); }); });
    if (!desktop.open()) {
        noWindow = desktop.openFailure();
        return std::nullopt;
    }
    ui::Application& application = ui::Application::shared();
    application.setDelegate(std::make_shared<AppDelegate>());
    application.launch();
    int status = desktop.run();
    application.terminate();
    environment.userDefaults->flush();
    application.reset();
    return status;
}

// The run's status, unless its user defaults could not be saved at its end: then the file holds what
// it held before and the run's last changes are lost, which the run says, and it ends with status 1
// (or the failing status it already had).
int statusWithSavedDefaults(int status, const std::string& dataFolder) {
    std::string error;
    if (foundation::UserDefaults::lastSaveSucceeded(dataFolder, &error)) return status;
    std::cerr << "goldapp: the user defaults were not saved (" << error << "); "
              << foundation::UserDefaults::filePathIn(dataFolder)
              << " keeps what it held before, without this run's last changes\n";
    return status == 0 ? 1 : status;
}

// The run in the window when one can be opened, else headless, saying in one line why there is no
// window: a display that does not answer runs headless as no display does, rather than in a window on
// a screen nobody sees.
int run(const ProgramOptions& options, const ScriptLines& script, const std::string& dataFolder,
        StopSignals& stops) {
    if (!options.headless) {
        std::string noWindow = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        if (shell::hasDisplay()) {
            auto status = options.script.empty()
                              ? runWindowed(options, dataFolder, stops, noWindow)
                              : runScriptInWindow(options, script, dataFolder, stops, noWindow);
            if (status) return *status;
        }
        std::cout << "goldapp: no window can be opened here: " << noWindow << "; running headless"
                  << (options.script.empty() ? " (the tour of the four tabs)" : "") << std::endl;
    }
    return runHeadless(options, script, dataFolder, stops);
}

} // namespace

int main(int argc, char** argv) {
    // From the start, a stop ends the process at any moment (an inherited ignored SIGINT included).
    StopSignals stops;
    std::string error;
    auto options = ProgramOptions::parse({argv + 1, argv + argc}, &error);
    if (!options) {
        std::cerr << "goldapp: " << error << "\n" << ProgramOptions::usage();
        return 2;
    }
    if (options->help) {
        std::cout << ProgramOptions::usage();
        return 0;
    }
    if (options->version) {
        std::cout << "goldapp " << AppBundle::kShortVersionString << "\n";
        return 0;
    }
    ScriptLines script;
    if (!validate(*options, script)) return 2;
    if (options->check) return 0;
    auto dataFolder = prepareDataFolder(*options);
    if (!dataFolder) return 2;
    foundation::FolderLock lock(*dataFolder);
    if (lock.outcome() != foundation::FolderLock::Outcome::Locked) {
        std::cerr << "goldapp: " << lock.error() << "\n";
        return 2;
    }
    return statusWithSavedDefaults(run(*options, script, *dataFolder, stops), *dataFolder);
}
