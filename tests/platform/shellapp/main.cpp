// Runs a driver script against the fixture application, as the application's own headless mode
// does: exit status 0 when every line passed, 1 naming the first failed line.

#include "../shell/FixtureApp.h"

#include "platform/shell/ScriptRunner.h"
#include "platform/testing/Driver.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    std::string script;
    std::string device = "iphone6";
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string option = argv[i];
        if (option == "--script")
            script = argv[i + 1];
        else if (option == "--device")
            device = argv[i + 1];
    }
    if (script.empty()) {
        std::cerr << "usage: shell_fixture_app --script FILE [--device NAME]\n";
        return 2;
    }
    harness::LaunchOptions options;
    options.device = device;
    options.httpClient = false;
    harness::Driver driver(options);
    driver.launch(std::make_shared<fixture::FixtureAppDelegate>());
    shell::ScriptRunner runner(driver, &std::cout);
    shell::ScriptResult result = runner.runFile(script);
    (result.passed ? std::cout : std::cerr) << result.summary(script) << "\n";
    return result.passed ? 0 : 1;
}
