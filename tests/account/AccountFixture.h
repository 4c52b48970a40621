#pragma once

// The application launched against the simulator with a customer logged in, and the helpers the
// account screens' tests share: opening a screen as its openers do, typing into a field found by its
// placeholder, and reading the bodies the application sent.

#include "tests/core/AppFixture.h"

#include "account/MineViewController.h"
#include "core/MyMD5.h"
#include "core/UserInfo.h"

#include "platform/net/SecretMask.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"

#include <string>
#include <vector>

class AccountFixture : public AppFixture {
protected:
    static constexpr const char* kPhone = "13800138000";
    static constexpr const char* kName = "王小明";
    static constexpr const char* kIdNumber = "11010519491231002X";
    static constexpr const char* kTradePassword = "147258";
    static constexpr int kAccountTab = 3;

    struct Customer {
        bool verified = true;
        bool tradePassword = true;
        bool bankCard = false;
        // A saved gesture pattern, when not empty.
        std::string gesture = {};
        // The current-gold balance, when not empty.
        std::string goldActive = {};
    };

    // Seeds the customer with a session stored as the login screen stores it, then launches.
    nlohmann::json launchLoggedIn(const Customer& customer) {
        nlohmann::json seed{{"phone", kPhone}, {"login", true}};
        if (customer.verified) seed["realName"] = {{"name", kName}, {"idNumber", kIdNumber}};
        if (customer.tradePassword) seed["tradePassword"] = kTradePassword;
        if (customer.bankCard)
            seed["bankCard"] = {{"number", "6222021234567890123"}, {"bankName", "中国工商银行"}};
        if (!customer.goldActive.empty()) seed["balances"] = {{"gold_active", customer.goldActive}};
        nlohmann::json answer = control("POST", "/control/customers", seed);
        launchWithSession(answer, customer.verified, customer.gesture);
        return answer;
    }
    // Stores the session of the customer the simulator seeded (its answer `seeded`) as the login screen
    // stores it, with the verified name and ID number when `verified`, then launches.
    void launchWithSession(const nlohmann::json& seeded, bool verified, const std::string& gesture = {}) {
        auto& defaults = driver->userDefaults();
        defaults.setBool(true, "isLogin");
        defaults.setObject(seeded.value("token", ""), "token");
        defaults.setObject(seeded.value("userid", ""), "userid");
        defaults.setObject(kPhone, "Telephone");
        if (verified) {
            defaults.setObject(kName, "CardName");
            defaults.setObject(kIdNumber, "CardNum");
        }
        if (!gesture.empty()) defaults.setObject(gesture, "gestureFinalSaveKey");
        defaults.synchronize();
        launch();
    }

    // Another run of the application on a clean device against a clean simulator.
    void freshStart() {
        restart();
        control("POST", "/control/reset");
        driver->resetUserDefaults();
    }
    // The gateway's view of the customer.
    nlohmann::json customerRecord() {
        return control("GET", std::string("/control/customers?phone=") + kPhone);
    }

    // Pushes a screen onto the account tab's navigation controller, where the account screens open
    // (the home tab hides its navigation bar), the tab bar hidden.
    void push(const std::shared_ptr<ui::ViewController>& screen) {
        screen->hidesBottomBarWhenPushed = true;
        app->m_TabBarCtr->setSelectedIndex(kAccountTab);
        app->m_mineCtr->navigationController()->pushViewController(screen, false);
        settle();
    }
    // Presents a screen as the root of a navigation controller of its own, as the trade screens do.
    void presentInNavigation(const std::shared_ptr<ui::ViewController>& screen) {
        driver->topController()->present(ui::make<ui::NavigationController>(screen), false);
        settle();
    }
    // Runs what is due and lays the window out, as after a touch.
    void settle() { driver->advance(0); }

    bool typeInto(const std::string& placeholder, const std::string& text) {
        auto field = driver->findByPlaceholder(placeholder);
        return field && driver->type(field, text);
    }
    // A body as the client's request log keeps it: password fields read "***".
    static nlohmann::json masked(nlohmann::json body) {
        net::SecretMask::maskJson(body);
        return body;
    }
    // The bodies of the requests the application sent to a gateway action, oldest first, as the
    // client's request log keeps them (password fields masked).
    std::vector<nlohmann::json> sentBodies(const std::string& action) {
        std::vector<nlohmann::json> bodies;
        const std::string suffix = "/" + action;
        for (const auto& record : driver->requestLog()) {
            if (record.url.size() < suffix.size() ||
                record.url.compare(record.url.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            for (const auto& [name, value] : record.form)
                if (name == "data") bodies.push_back(nlohmann::json::parse(value, nullptr, false)["body"]);
        }
        return bodies;
    }
    std::string topClass() {
        auto top = driver->topController();
        return top ? std::string(top->className()) : std::string();
    }
};
