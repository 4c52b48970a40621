// The fixture tab frame in a desktop window: four tabs under a tinted tab bar. Writes the screen to
// the --snapshot file on SIGUSR1.
//   window_fixture_app --resources DIR [--snapshot FILE] [--scale S] [--close-after SECONDS]

#include "platform/shell/DesktopShell.h"

#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RealClock.h"
#include "platform/foundation/RunLoop.h"

#include "tests/support/screens/FixtureImages.h"
#include "tests/support/screens/FixtureScreens.h"

#include <iostream>
#include <string>

// Reads the options as name and value pairs, sets up a foundation environment on the real clock,
// puts the fixture tab frame in a window and hands control to the shell. The order matters: the
// environment is in scope before any UI object is made, the fixture images are installed from the
// resources folder before the tab frame is built, and the window is visible before the shell runs.
// A usage error ends with 2; otherwise the shell's own status is the exit code.
int main(int argc, char** argv) {
    shell::WindowOptions options;
    options.title = "goldapp-fixture-window";
    std::string resources;
    const char* const usage =
        "usage: window_fixture_app --resources DIR [--snapshot FILE] [--scale S] [--close-after S]\n";
    // Steps by two because an option other than help takes a value: "--scale 2 --close-after 5" is
    // read at i = 1 and i = 3.
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << usage;
            return 0;
        }
        const bool known = option == "--resources" || option == "--snapshot" || option == "--scale" ||
                           option == "--close-after";
        // This check comes before argv[i + 1] is read below, so a last option without its value
        // never reaches past the arguments.
        if (!known || i + 1 >= argc) {
            std::cerr << "window_fixture_app: " << option << (known ? " needs a value" : ": unknown option")
                      << "\n"
                      << usage;
            return 2;
        }
        const std::string value = argv[i + 1];
        if (option == "--resources") resources = value;
        if (option == "--snapshot") options.snapshotOnSignal = value;
        if (option == "--scale") options.scale = std::stod(value);
        if (option == "--close-after") options.closeAfterSeconds = std::stod(value);
    }
    if (resources.empty()) {
        std::cerr << usage;
        return 2;
    }
    foundation::Environment environment;
    environment.clock = std::make_shared<foundation::RealClock>();
    environment.runLoop = std::make_shared<foundation::RunLoop>(environment.clock);
    environment.notificationCenter = std::make_shared<foundation::NotificationCenter>();
    foundation::ScopedEnvironment scope(environment);

    fixtures::FixtureImages::install(resources);
    auto window = ui::make<ui::Window>(ui::DeviceProfile::current().screenBounds());
    window->setRootViewController(fixtures::makeTabFrame());
    window->makeKeyAndVisible();
    int status = shell::runWindow(options);
    // The scope is a local of main, so it is still alive while the application is reset here.
    ui::Application::shared().reset();
    return status;
}
