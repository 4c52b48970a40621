#pragma once

#include <optional>
#include <string>
#include <vector>

// The command line of `goldapp`.
struct ProgramOptions {
    std::string settingsFile; // --settings FILE: overrides of the build-time settings (JSON)
    std::string dataDir; // --data-dir DIR: where the user defaults live (default: the user's data folder)
    std::string device = "iphone6"; // --device NAME: iphone4, iphone5, iphone6, iphone6plus or its pixel size
    bool headless = false;          // --headless: no window, driven by a script or the built-in tour
    std::string script;             // --script FILE: driver commands, run headlessly or shown in the window
    double pauseSeconds = 0.8;      // --pause SECONDS: in the window, the pause after each script command
    bool exitAfterScript = false;   // --exit-after-script: in the window, close it when the script ends
    std::string snapshotDir;        // --snapshot-dir DIR: where a script's relative snapshot paths go
    std::string snapshotOnSignal; // --snapshot-on-signal FILE: the window writes the screen there on SIGUSR1
    // --clock-at SECONDS: where the application's clock starts without a window (seconds since 1970),
    // for runs that must come out the same each time; by default the time of the start
    std::optional<double> clockAt;
    bool check = false; // --check: check the options and the files they name, then exit
    bool help = false;
    bool version = false; // --version

    // The options, or nothing with `error` set. A later occurrence of an option replaces an earlier one.
    static std::optional<ProgramOptions> parse(const std::vector<std::string>& arguments, std::string* error);
    static const char* usage();
};
