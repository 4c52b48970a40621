#pragma once

// Runs the whole application headlessly through the test driver, on a manual clock, against the
// gateway simulator started in-process on a free loopback port with an in-memory store. Reuse it for
// any screen test: seed the simulator, launch, drive, then read the driver's and the simulator's logs.
//
//     class MyScreen : public AppFixture {};
//     TEST_F(MyScreen, ...) {
//         control("POST", "/control/customers", {{"phone", "13800138000"}});
//         launch();                      // start-up completed: tab frame shown, first price fetched
//         driver->selectTab("我的");
//         EXPECT_EQ(toastTexts(), ...);
//     }

#include "core/AccountScreens.h"
#include "core/AppDelegate.h"
#include "core/ExtraURLManager.h"
#include "core/ScreenCatalog.h"
#include "core/UserInfo.h"

#include "account/MineViewController.h"
#include "delivery/GetGoldViewController.h"
#include "gateway/server/GatewayServer.h"
#include "market/GoldPriceViewController.h"
#include "market/YTMainViewController.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/Driver.h"
#include "platform/ui/TabBarController.h"
#include "tests/platform/foundation/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

class AppFixture : public ::testing::Test {
protected:
    std::unique_ptr<gateway::GatewayServer> server;
    std::unique_ptr<harness::Driver> driver;
    std::shared_ptr<AppDelegate> app;
    // The application's data folder, kept across restarts.
    TemporaryFolder folder;
    // The phone of the next start (a name ui::DeviceProfile::named knows): set it, then restart().
    std::string device = "iphone6";

    void SetUp() override {
        std::string error;
        server = gateway::GatewayServer::start(gateway::GatewayOptions{}, &error);
        ASSERT_TRUE(server) << error;
        startDriver();
    }

    void TearDown() override {
        stopDriver();
        server.reset();
    }

    // The driver's options: the simulator's addresses, a fresh data folder, the phone `device`.
    virtual harness::LaunchOptions launchOptions() {
        harness::LaunchOptions options;
        options.settings = server->applicationSettings(foundation::Settings::defaults());
        options.dataFolder = folder.path();
        options.device = device;
        return options;
    }

    // A new process: the driver's environment and the application's one-per-process objects afresh.
    void startDriver() {
        UserInfo::reset();
        ExtraURLManager::reset();
        ScreenCatalog::registerScreens();
        driver = std::make_unique<harness::Driver>(launchOptions());
    }
    void stopDriver() {
        app.reset();
        driver.reset();
        AccountScreens::install(nullptr);
        UserInfo::reset();
        ExtraURLManager::reset();
    }
    // Ends this run of the application and starts another on the same data folder.
    void restart() {
        stopDriver();
        startDriver();
    }

    // Launches the application and lets start-up run to its end (the launch query answered or failed).
    // The first-run welcome pages, which cover everything, are taken as seen unless asked for.
    void launch(bool firstRun = false) {
        if (!firstRun) {
            driver->userDefaults().setBool(true, "isFirstOpen");
            driver->userDefaults().synchronize();
        }
        app = std::make_shared<AppDelegate>();
        driver->launch(app);
    }

    // The simulator's control API (see gateway/README.md).
    nlohmann::json control(const std::string& method, const std::string& path,
                           const nlohmann::json& input = nlohmann::json::object()) {
        return server->control(method, path, input);
    }
    void fault(const nlohmann::json& plan) {
        nlohmann::json answer = control("POST", "/control/faults", plan);
        ASSERT_FALSE(answer.contains("error")) << answer.dump();
    }
    // The requests the simulator received for an action or an HTTP path.
    std::vector<nlohmann::json> gatewayRequests(const std::string& path) {
        nlohmann::json answer = control("GET", "/control/requests?path=" + path);
        std::vector<nlohmann::json> requests;
        for (const auto& request : answer.value("requests", nlohmann::json::array()))
            requests.push_back(request);
        return requests;
    }
    // A customer with a session, stored as the login screen stores it, so that start-up restores it.
    // A number already registered (seeded before a restart) gets a fresh session instead.
    nlohmann::json storeLoggedInCustomer(const std::string& phone = "13800138000") {
        nlohmann::json customer = control("POST", "/control/customers", {{"phone", phone}, {"login", true}});
        if (customer.contains("error")) customer = control("POST", "/control/sessions", {{"phone", phone}});
        auto& defaults = driver->userDefaults();
        defaults.setBool(true, "isLogin");
        defaults.setObject(customer.value("token", ""), "token");
        defaults.setObject(customer.value("userid", ""), "userid");
        defaults.setObject(phone, "Telephone");
        defaults.synchronize();
        return customer;
    }

    // The texts of the toasts shown so far, oldest first.
    std::vector<std::string> toastTexts() const {
        std::vector<std::string> texts;
        for (const auto& notice : driver->toasts())
            texts.push_back(notice.detailText.empty() ? notice.text : notice.detailText);
        return texts;
    }
    // The titles of the tab bar's items.
    std::vector<std::string> tabTitles() const {
        std::vector<std::string> titles;
        if (app && app->m_TabBarCtr)
            for (const auto& item : app->m_TabBarCtr->tabBar()->items())
                titles.push_back(item->title);
        return titles;
    }
};
