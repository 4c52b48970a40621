// Runs a driver script against the fixture application, as the application's own headless mode
// does: exit status 0 when every line passed, 1 naming the first failed line.

#include "../shell/FixtureApp.h"

#include "platform/shell/ScriptRunner.h"
#include "platform/testing/Driver.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

const char* const kUsage =
    "usage: shell_fixture_app --script FILE [--device NAME] [--snapshot-dir DIR]\n"
    "  Runs the driver commands of FILE against the platform's fixture application (four tabs);\n"
    "  exits 1 at the first failing line. A relative snapshot FILE is written to DIR (default: the\n"
    "  snapshots folder beside this program).\n";

// The build folder's own place for snapshots: beside the program.
std::filesystem::path defaultSnapshotFolder() {
    // The error_code overload reports a failed link read in error instead of throwing. Where
    // /proc/self/exe cannot be read, the folder becomes "snapshots" relative to the working
    // directory.
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("snapshots") : program.parent_path() / "snapshots";
}

} // namespace

int main(int argc, char** argv) {
    std::string script;
    std::string device = "iphone6";
    std::filesystem::path snapshots = defaultSnapshotFolder();
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // Tells the two usage mistakes apart: a known option standing last has no value, while
        // anything else is unknown. Both exit with 2, which keeps 1 for a script that failed.
        const bool valued = option == "--script" || option == "--device" || option == "--snapshot-dir";
        if (!valued || i + 1 >= argc) {
            std::cerr << "shell_fixture_app: " << option << (valued ? " needs a value" : ": unknown option")
                      << "\n"
                      << kUsage;
            return 2;
        }
        // Steps over the value so that the loop does not read it as an option; the check above
        // guarantees that it exists. The value is taken as it stands, so "--script --help" names a
        // script called "--help".
        const std::string value = argv[++i];
        if (option == "--script")
            script = value;
        else if (option == "--device")
            device = value;
        else
            snapshots = value;
    }
    // Catches both a missing --script and one given an empty value.
    if (script.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    harness::LaunchOptions options;
    options.device = device;
    options.httpClient = false;
    harness::Driver driver(options);
    driver.launch(std::make_shared<fixture::FixtureAppDelegate>());
    shell::ScriptRunner runner(driver, &std::cout);
    runner.setSnapshotFolder(snapshots);
    shell::ScriptResult result = runner.runFile(script);
    (result.passed ? std::cout : std::cerr) << result.summary(script) << "\n";
    // The summary went to standard output on a pass and to standard error on a failure; the exit
    // status says the same to a calling shell.
    return result.passed ? 0 : 1;
}
