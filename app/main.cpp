// goldapp: the gold-savings application. With a display it shows itself in a desktop window; with
// --headless (or without a display) it runs without a window, driven by a script of driver commands
// or by the tour of the four tabs.

#include "app/DemoTour.h"
#include "app/ProgramOptions.h"

#include "core/AppDelegate.h"
#include "core/ScreenCatalog.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RealClock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Renderer.h"
#include "platform/shell/DesktopShell.h"
#include "platform/shell/ScriptRunner.h"
#include "platform/testing/Driver.h"
#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

namespace {

// Checks what can be checked before starting: the device and the settings file.
bool validate(const ProgramOptions& options) {
    if (!ui::DeviceProfile::named(options.device)) {
        std::cerr << "goldapp: unknown device \"" << options.device << "\"\n";
        return false;
    }
    std::string error;
    if (!options.settingsFile.empty() && !foundation::Settings::loadOverrides(options.settingsFile, &error)) {
        std::cerr << "goldapp: " << error << "\n";
        return false;
    }
    return true;
}

int runHeadless(const ProgramOptions& options) {
    harness::LaunchOptions launch;
    launch.dataFolder =
        options.dataDir.empty() ? foundation::UserDefaults::defaultDataFolder() : options.dataDir;
    launch.settingsFile = options.settingsFile;
    launch.device = options.device;
    harness::Driver driver(launch);
    auto renderer = std::make_shared<render::Renderer>();
    harness::Driver::setSnapshotHook([renderer](ui::Window& window, const std::string& path) {
        window.layoutIfNeeded();
        return renderer->writePNG(window, ui::DeviceProfile::current().scale, path);
    });
    ScreenCatalog::registerScreens();
    driver.launch(std::make_shared<AppDelegate>());
    if (options.script.empty()) return runDemoTour(driver, std::cout) ? 0 : 1;
    shell::ScriptRunner runner(driver, &std::cout);
    shell::ScriptResult result = runner.runFile(options.script);
    (result.passed ? std::cout : std::cerr) << result.summary(options.script) << "\n";
    return result.passed ? 0 : 1;
}

// The application on the real clock, with the network, in a desktop window until the window closes.
// Nothing when no window could be opened.
std::optional<int> runWindowed(const ProgramOptions& options) {
    foundation::Environment environment;
    environment.clock = std::make_shared<foundation::RealClock>();
    environment.runLoop = std::make_shared<foundation::RunLoop>(environment.clock);
    environment.notificationCenter = std::make_shared<foundation::NotificationCenter>();
    foundation::Settings settings = foundation::Settings::defaults();
    if (!options.settingsFile.empty())
        if (auto loaded = foundation::Settings::loadOverrides(options.settingsFile)) settings = *loaded;
    environment.settings = std::make_shared<foundation::Settings>(settings);
    std::string dataFolder =
        options.dataDir.empty() ? foundation::UserDefaults::defaultDataFolder() : options.dataDir;
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);
    environment.userDefaults =
        std::make_shared<foundation::UserDefaults>(dataFolder, environment.clock, environment.runLoop);
    environment.httpClient = std::make_shared<net::HttpClient>(environment.runLoop, settings);
    environment.device = std::make_shared<ui::DeviceProfile>(*ui::DeviceProfile::named(options.device));
    foundation::ScopedEnvironment scope(environment);

    shell::WindowOptions window;
    window.snapshotOnSignal = options.snapshotOnSignal;
    shell::DesktopShell desktop(window);
    if (!desktop.open()) return std::nullopt;
    ui::Application& application = ui::Application::shared();
    application.setDelegate(std::make_shared<AppDelegate>());
    application.launch();
    int status = desktop.run();
    application.terminate();
    environment.userDefaults->flush();
    application.reset();
    return status;
}

} // namespace

int main(int argc, char** argv) {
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
    if (!validate(*options)) return 2;
    if (!options->headless) {
        if (shell::hasDisplay())
            if (auto status = runWindowed(*options)) return *status;
        std::cout << "goldapp: no window can be opened here; running headless (the tour of the four tabs)\n";
    }
    return runHeadless(*options);
}
