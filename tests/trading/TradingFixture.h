#pragma once

// Screen tests of the trading screens: the application against the simulator with a customer logged
// in and a known price, with helpers to open a trade screen as its openers do and read its labels.

#include "tests/account/AccountFixture.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <string>

class TradingFixture : public AccountFixture {
protected:
    static constexpr const char* kPrice = "285.5";

    // The customer logged in at a price the tests compute with; the price poll has fetched it.
    void launchTrading(const Customer& customer) {
        control("POST", "/control/price", {{"price", kPrice}});
        launchLoggedIn(customer);
    }
    // Pushes a screen onto the home tab, where the buy entry opens it, and shows its bar.
    template <class Screen> std::shared_ptr<Screen> openOnHome(std::shared_ptr<Screen> screen) {
        screen->hidesBottomBarWhenPushed = true;
        app->m_TabBarCtr->setSelectedIndex(0);
        app->mainVC->navigationController()->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Lets the toasts on screen go.
    void waitOutToasts() { driver->advance(1.5); }
    static std::string text(const std::shared_ptr<ui::Label>& label) {
        return label ? label->text() : "<none>";
    }
    std::shared_ptr<ui::NavigationController> homeNavigation() { return app->mainVC->navigationController(); }
    // The gateway's view of the logged-in customer's balances (main-page data as the home tab reads it).
    nlohmann::json mainPageData() {
        return control("GET", std::string("/control/customers?phone=") + kPhone);
    }
};
