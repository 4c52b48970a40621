#pragma once

#include <optional>
#include <string>

namespace shell {

// How the desktop window shows the phone.
struct WindowOptions {
    std::string title = "Quorvel";
    // Window pixels per point; chosen to fit the monitor when absent (at most the device's scale).
    std::optional<double> scale;
    // When set, the process writes the screen to this PNG file each time it receives SIGUSR1.
    std::string snapshotOnSignal;
    // When above 0, the window closes by itself after this many seconds (benchmarks).
    double closeAfterSeconds = 0;
};

} // namespace shell
