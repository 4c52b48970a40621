// goldapp: the gold-savings application. With --headless it runs without a window, driven by a script
// of driver commands or by the tour of the four tabs.

#include "app/DemoTour.h"
#include "app/ProgramOptions.h"

#include "core/AppDelegate.h"

#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Renderer.h"
#include "platform/shell/ScriptRunner.h"
#include "platform/testing/Driver.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"

#include <iostream>
#include <memory>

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
    driver.launch(std::make_shared<AppDelegate>());
    if (options.script.empty()) return runDemoTour(driver, std::cout) ? 0 : 1;
    shell::ScriptRunner runner(driver, &std::cout);
    shell::ScriptResult result = runner.runFile(options.script);
    (result.passed ? std::cout : std::cerr) << result.summary(options.script) << "\n";
    return result.passed ? 0 : 1;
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
    if (!options->headless)
        std::cout << "goldapp: this build has no window yet; running headless (the tour of the four tabs)\n";
    return runHeadless(*options);
}
