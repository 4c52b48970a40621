#pragma once

#include <memory>
#include <optional>
#include <string>

namespace foundation {
class ManualClock;
}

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
    // A manual clock that `run` moves on with real time, so that the timers of an application driven
    // on it (a script's, left open at its end) fire as they would on the phone.
    std::shared_ptr<foundation::ManualClock> followedClock;
};

} // namespace shell
