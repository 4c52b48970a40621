#pragma once

// Screen tests of the fixed-term purchase and the older trading screens: the application against the
// simulator with a customer logged in at a known price and current-gold balance, the older home screen
// shown as only a push shows it, and readers of the bodies the simulator received.

#include "tests/account/AccountFixture.h"

#include "market/ViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"

#include <string>
#include <vector>

class OlderTradeFixture : public AccountFixture {
protected:
    static constexpr const char* kPrice = "400";

    struct Holder {
        bool bankCard = false;
        std::string goldActive = "2.5";
        bool verified = true;
        bool tradePassword = true;
    };

    // The customer seeded with a balance and a session stored as the login screen stores it, the price
    // set, then the application launched.
    void launchHolder(const Holder& holder, const std::string& price = kPrice) {
        control("POST", "/control/price", {{"price", price}});
        nlohmann::json seed{
            {"phone", kPhone}, {"login", true}, {"balances", {{"gold_active", holder.goldActive}}}};
        if (holder.verified) seed["realName"] = {{"name", kName}, {"idNumber", kIdNumber}};
        if (holder.tradePassword) seed["tradePassword"] = kTradePassword;
        if (holder.bankCard)
            seed["bankCard"] = {{"number", "6222021234567890123"}, {"bankName", "中国工商银行"}};
        launchWithSession(control("POST", "/control/customers", seed), holder.verified);
        settle();
    }

    // The older home screen, which no tab shows, pushed onto the account tab; it loads the main-page
    // data (balances and card) and the fixed-term products when shown.
    std::shared_ptr<ViewController> showOlderHome() {
        driver->selectTab("我的");
        auto screen = app->m_mainCtr;
        screen->hidesBottomBarWhenPushed = true;
        app->m_mineCtr->navigationController()->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Taps the product row whose identifier is `id` on the older home screen.
    bool tapProduct(const ViewController& home, const std::string& id) {
        for (std::size_t row = 0; row < home.m_producetList.size(); ++row) {
            if (home.m_producetList[row].id() != id) continue;
            const ui::IndexPath path{0, static_cast<int>(row)};
            home.m_tableView->scrollToRow(path, ui::TableViewScrollPosition::Middle, false);
            settle();
            home.m_tableView->selectRowByUser(path);
            settle();
            return true;
        }
        return false;
    }
    template <class Screen> std::shared_ptr<Screen> top() const {
        return std::dynamic_pointer_cast<Screen>(driver->topController());
    }
    // The bodies of the requests the simulator received for an action, oldest first.
    std::vector<nlohmann::json> receivedBodies(const std::string& action) {
        std::vector<nlohmann::json> bodies;
        for (const auto& request : gatewayRequests(action))
            bodies.push_back(request.value("body", nlohmann::json()));
        return bodies;
    }
    static std::string text(const std::shared_ptr<ui::Label>& label) {
        return label ? label->text() : "<none>";
    }
    void waitOutToasts() { driver->advance(1.5); }
    // The simulator's orders of the customer, newest first.
    nlohmann::json orders() { return control("GET", std::string("/control/orders?phone=") + kPhone); }
};
