/*
 * Gathers a test's evidence from three places: the controllers under window(), the histories that
 * UI and kit classes keep, and the services in the current Environment. navigationStack(),
 * topController() and title() start from frontNavigation(), and the last two fall back on
 * frontController(). Without a window the controller readers answer null, an empty value or -1.
 */
#include "platform/testing/Driver.h"

#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"

namespace harness {

// Reading back what happened: the screens in front, the title, toasts, alerts, opened addresses,
// pushes, shares, requests and the user defaults.

std::shared_ptr<ui::ViewController> Driver::rootController() const {
    auto w = window();
    return w ? w->rootViewController() : nullptr;
}

std::shared_ptr<ui::ViewController> Driver::frontController() const {
    auto w = window();
    return w ? w->frontController() : nullptr;
}

std::shared_ptr<ui::NavigationController> Driver::frontNavigation() const {
    auto w = window();
    return w ? ui::NavigationController::frontOf(*w) : nullptr;
}

std::vector<std::shared_ptr<ui::ViewController>> Driver::navigationStack() const {
    auto nav = frontNavigation();
    return nav ? nav->viewControllers() : std::vector<std::shared_ptr<ui::ViewController>>{};
}

std::shared_ptr<ui::ViewController> Driver::topController() const {
    if (auto nav = frontNavigation()) return nav->topViewController();
    return frontController();
}

// Also -1 when the root is some other kind of controller: a tab bar controller nested below the
// root is not looked for.
int Driver::selectedTab() const {
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(rootController());
    return tabs ? tabs->selectedIndex() : -1;
}

// With a navigation controller in front the bar decides: a hidden bar gives an empty string even
// if the controller has a title.
std::string Driver::title() const {
    if (auto nav = frontNavigation()) {
        auto bar = nav->navigationBar();
        return bar->isHidden() ? std::string() : bar->displayedTitle();
    }
    auto front = frontController();
    return front ? front->title() : std::string();
}

std::vector<kits::ProgressHUD::Notice> Driver::toasts() const {
    return kits::ProgressHUD::noticeHistory();
}

std::vector<ui::AlertView::Record> Driver::alerts() const {
    return ui::AlertView::history();
}

std::vector<std::shared_ptr<ui::AlertView>> Driver::standingAlerts() const {
    return ui::AlertView::visibleAlerts();
}

// Returned by reference, like pushRecords() and shares(), so a test that compares before and after
// should copy the list first.
const std::vector<std::string>& Driver::openedURLs() const {
    return ui::Application::shared().openedURLs();
}

const std::vector<kits::PushClient::Record>& Driver::pushRecords() const {
    return kits::PushClient::shared().records();
}

const std::vector<kits::ShareKit::ShareRecord>& Driver::shares() const {
    return kits::ShareKit::shared().shares();
}

std::vector<net::RequestRecord> Driver::requestLog() const {
    auto client = foundation::Environment::current().httpClient;
    return client ? client->requestLog() : std::vector<net::RequestRecord>{};
}

// Needs an Environment whose userDefaults is set; there is no fallback as in requestLog().
foundation::UserDefaults& Driver::userDefaults() const {
    return *foundation::Environment::current().userDefaults;
}

void Driver::resetUserDefaults() {
    auto& defaults = userDefaults();
    // The keys are walked in a separate JSON object, so removing entries does not disturb the
    // iteration.
    nlohmann::json all = defaults.dictionaryRepresentation();
    for (auto it = all.begin(); it != all.end(); ++it)
        defaults.removeObjectForKey(it.key());
    defaults.synchronize();
}

} // namespace harness
