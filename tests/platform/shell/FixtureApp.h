#pragma once

#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <memory>

namespace fixture {

// A small application for driving tests and scripts: a home tab (a list with a header that leads to a
// login screen, and pull-to-refresh), and an account tab. The login screen checks its two fields and
// answers with toasts and an alert; coming back from the background greets with a toast.
class FixtureAppDelegate : public ui::ApplicationDelegate {
public:
    bool didFinishLaunching(ui::Application&, const nlohmann::json&) override;
    void didEnterBackground(ui::Application&) override;
    void didBecomeActive(ui::Application&) override;

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::TabBarController> tabs;
    bool loggedIn = false;

private:
    double m_backgroundSince = -1;
};

// A text-only notice on the key window, hidden after `seconds`.
void toast(const std::string& text, double seconds);

} // namespace fixture
