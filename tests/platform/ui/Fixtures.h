#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

#include <memory>
#include <string>
#include <vector>

namespace uitest {

// An environment on a manual clock with its own run loop and notification centre, in force while the
// object lives.
struct ManualEnvironment {
    std::shared_ptr<foundation::ManualClock> clock = std::make_shared<foundation::ManualClock>();
    foundation::ScopedEnvironment scope{make()};

    foundation::Environment make() {
        foundation::Environment e;
        e.clock = clock;
        e.runLoop = std::make_shared<foundation::RunLoop>(clock);
        e.notificationCenter = std::make_shared<foundation::NotificationCenter>();
        return e;
    }
    foundation::NotificationCenter& notifications() {
        return *foundation::Environment::current().notificationCenter;
    }
    void advance(double seconds) { clock->advance(seconds); }
};

// A screen that writes its life-cycle callbacks into a shared log as "name:event".
class RecordingScreen : public ui::ViewController {
public:
    RecordingScreen(std::string name, std::shared_ptr<std::vector<std::string>> log)
        : m_name(std::move(name)), m_log(std::move(log)) {}

    void viewDidLoad() override { record("load"); }
    void viewWillAppear(bool) override { record("willAppear"); }
    void viewDidAppear(bool) override { record("didAppear"); }
    void viewWillDisappear(bool) override { record("willDisappear"); }
    void viewDidDisappear(bool) override { record("didDisappear"); }
    void touchesBegan(const ui::Touch&) override { record("touchesBegan"); }

private:
    void record(const std::string& event) { m_log->push_back(m_name + ":" + event); }

    std::string m_name;
    std::shared_ptr<std::vector<std::string>> m_log;
};

// A visible window of the current device's size with a root screen.
inline std::shared_ptr<ui::Window> showInWindow(const std::shared_ptr<ui::ViewController>& root) {
    auto window = ui::make<ui::Window>(ui::DeviceProfile::current().screenBounds());
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    return window;
}

// A tap at a window location: down and up at the same place.
inline void tap(ui::Window& window, ui::Point at) {
    window.touchBegan(at, 0);
    window.touchEnded(at, 0.05);
}

} // namespace uitest
