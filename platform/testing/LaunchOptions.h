#pragma once

#include "platform/foundation/Settings.h"

#include <optional>
#include <string>

namespace harness {

// How the driver sets up the application's world: a manual clock always; the data folder (a fresh
// temporary one when empty, removed afterwards), the settings (defaults, an override file, then the
// gateway address), the device profile and the resource folder.
struct LaunchOptions {
    std::string dataFolder;
    std::string settingsFile;
    std::optional<foundation::Settings> settings;
    std::string gatewayBaseURL;
    std::string device = "iphone6";
    std::string resourceFolder;
    // Whether to make the HTTP client (fixture screens that send nothing may do without).
    bool httpClient = true;
    // Where the manual clock starts (seconds since 1970); by default ManualClock's fixed morning.
    std::optional<double> clockStart;
};

} // namespace harness
