#pragma once

// Screen tests of the trading screens: the application against the simulator with a customer logged
// in and a known price, with helpers to open a trade screen as its openers do and read its labels.
// The holdings screens run against the simulator's demo data instead (launchDemoCustomer): the demo
// customer at 2024-05-01 10:00 in Beijing on the simulator's clock, with 12.3456 g of current gold,
// 5 g fixed-term, a bound card, the trade password 147258, weeks of records and profits.

#include "tests/account/AccountFixture.h"

#include "core/UserInfo.h"
#include "trading/MygoldsViewController.h"

#include "platform/kits/ProgressHUD.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <string>
#include <vector>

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

    // --- The holdings screens ---

    static constexpr double kSimulatorStart = 1714528800; // Wednesday 2024-05-01 10:00 in Beijing

    // The demo customer logged in, or instead the customer `seedOverride` seeds beside the demo data.
    void launchDemoCustomer(const nlohmann::json& seedOverride = nullptr) {
        control("POST", "/control/clock", {{"now", kSimulatorStart}});
        control("POST", "/control/reset", {{"fixture", "demo"}});
        std::string phone = kPhone;
        if (!seedOverride.is_null()) {
            nlohmann::json seed = seedOverride;
            phone = seed.value("phone", std::string("13700137000"));
            seed["phone"] = phone;
            control("POST", "/control/customers", seed);
        }
        nlohmann::json session = control("POST", "/control/sessions", {{"phone", phone}});
        auto& defaults = driver->userDefaults();
        defaults.setBool(true, "isLogin");
        defaults.setObject(session.value("token", ""), "token");
        defaults.setObject(session.value("userid", ""), "userid");
        defaults.setObject(phone, "Telephone");
        defaults.setObject(kName, "CardName");
        defaults.setObject(kIdNumber, "CardNum");
        defaults.synchronize();
        launch();
    }

    // Taps the home tab's balance header, which opens the holdings with the record it keeps.
    std::shared_ptr<MygoldsViewController> openHoldings() {
        driver->selectTab(0);
        if (!driver->tapText("我的黄金(克)")) return nullptr;
        return std::dynamic_pointer_cast<MygoldsViewController>(driver->topController());
    }

    template <typename T> std::shared_ptr<T> top() {
        return std::dynamic_pointer_cast<T>(driver->topController());
    }

    // The detail texts of the progress overlay's text notices shown on a screen's view (not toasts).
    std::vector<kits::ProgressHUD::Notice> viewNotices() {
        std::vector<kits::ProgressHUD::Notice> notices;
        for (const auto& notice : driver->toasts())
            if (!notice.onWindow) notices.push_back(notice);
        return notices;
    }

    // Taps the middle of a text that a transparent button lies over (the holdings' profit button).
    bool tapOver(const std::string& text) {
        auto view = driver->findByText(text);
        if (!view) return false;
        const ui::Rect rect = driver->visibleRect(*view);
        return driver->tap(ui::Point{rect.x() + rect.width() / 2, rect.y() + rect.height() / 2});
    }

    std::string labelText(const std::shared_ptr<ui::Label>& label) {
        return label ? label->text() : "<none>";
    }
};
