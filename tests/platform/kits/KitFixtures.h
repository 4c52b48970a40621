/*
 * Gives the kit tests a complete environment and a visible window, plus helpers that send touches
 * to it. Constructing a Stage creates the folder, installs an environment built on a manual clock,
 * and shows an empty screen; tests add their views to that screen and move time themselves. The
 * order of the members matters, because later ones are built from earlier ones and destroyed
 * before them.
 */
#pragma once

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace kittest {

// A manual-clock environment with user defaults in a fresh temporary folder, and a visible window.
struct Stage {
    // The process id separates test programs running side by side and the counter separates stages
    // within one: process 4242 uses kits-4242-0, then kits-4242-1.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("kits-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    // Removes the folder last, once the user defaults (and their writer) declared below have gone.
    struct FolderRemoval {
        std::filesystem::path path;
        ~FolderRemoval() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } removal{folder};
    std::shared_ptr<foundation::ManualClock> clock = std::make_shared<foundation::ManualClock>();
    // make() reads `folder` and `clock`, so both must be declared above. The screen and window
    // come below, so they are created and destroyed while this environment is current.
    foundation::ScopedEnvironment scope{make()};
    std::shared_ptr<ui::ViewController> screen = ui::make<ui::ViewController>();
    std::shared_ptr<ui::Window> window = ui::make<ui::Window>(ui::DeviceProfile::current().screenBounds());

    Stage() {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }

    foundation::Environment make() {
        std::filesystem::create_directories(folder);
        foundation::Environment e;
        e.clock = clock;
        e.runLoop = std::make_shared<foundation::RunLoop>(clock);
        e.notificationCenter = std::make_shared<foundation::NotificationCenter>();
        // The store shares the stage's loop, so its unrequested saves happen when a test runs that
        // loop.
        e.userDefaults = std::make_shared<foundation::UserDefaults>(folder.string(), e.runLoop);
        return e;
    }
    void advance(double seconds) { clock->advance(seconds); }
    void runPending() { foundation::Environment::current().runLoop->runUntilIdle(1); }
    static int& counter() {
        static int n = 0;
        return n;
    }
};

inline void tap(ui::Window& window, ui::Point at) {
    window.touchBegan(at, 0);
    window.touchEnded(at, 0.05);
}

// A finger dragged across the window in steps a frame apart, resting before it lifts.
inline void drag(ui::Window& window, ui::Point from, ui::Point to) {
    const int steps = 8;
    window.touchBegan(from, 0);
    // Dragging from y 100 to 500 moves 50 at a time and arrives after 8/60, about 0.13 s. The
    // repeated move 0.3 s later, just before the lift, leaves the finger without speed, so the
    // drag does not end as a fling.
    for (int i = 1; i <= steps; ++i) {
        double f = double(i) / steps;
        window.touchMoved({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, i / 60.0);
    }
    window.touchMoved(to, steps / 60.0 + 0.3);
    window.touchEnded(to, steps / 60.0 + 0.31);
}

} // namespace kittest
