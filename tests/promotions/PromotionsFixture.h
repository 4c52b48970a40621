#pragma once

// The application against the simulator with a customer logged in who holds current gold, and the
// helpers the red-packet and invitation tests share.

#include "tests/account/AccountFixture.h"

#include "market/YTMainViewController.h"
#include "promotions/TransactionViewController.h"

#include "platform/kits/ShareKit.h"
#include "platform/kits/SoundPlayer.h"

class PromotionsFixture : public AccountFixture {
protected:
    static constexpr const char* kFriend = "13900000002";
    // A customer who sends the customer red packets.
    static constexpr const char* kSender = "13900000005";
    static constexpr int kHomeTab = 0;

    void SetUp() override {
        AccountFixture::SetUp();
        kits::ShareKit::shared().reset();
        kits::SoundPlayer::played().clear();
    }

    // Seeds the customer (verified, with a trade password) holding `goldActive` grams and launches.
    void launchWithGold(const std::string& goldActive) {
        control("POST", "/control/customers",
                {{"phone", kFriend}, {"password", "abc123"}, {"balances", {{"gold_active", "0"}}}});
        nlohmann::json seed{{"phone", kPhone},
                            {"login", true},
                            {"realName", {{"name", kName}, {"idNumber", kIdNumber}}},
                            {"tradePassword", kTradePassword},
                            {"balances", {{"gold_active", goldActive}}}};
        storeSession(control("POST", "/control/customers", seed), kPhone);
        launch();
    }
    // The application started again with `phone` logged in (a fresh session).
    void relaunchAs(const std::string& phone) {
        restart();
        storeSession(control("POST", "/control/sessions", {{"phone", phone}}), phone);
        launch();
    }
    void storeSession(const nlohmann::json& customer, const std::string& phone) {
        auto& defaults = driver->userDefaults();
        defaults.setBool(true, "isLogin");
        defaults.setObject(customer.value("token", ""), "token");
        defaults.setObject(customer.value("userid", ""), "userid");
        defaults.setObject(phone, "Telephone");
        defaults.setObject(kName, "CardName");
        defaults.setObject(kIdNumber, "CardNum");
        defaults.synchronize();
    }

    // The home tab's red-packet button, as the customer taps it.
    void openRedPackets() {
        driver->selectTab(kHomeTab);
        settle();
        ASSERT_TRUE(driver->tap(driver->findByTag(YTMainViewController::kRedPacketTag)))
            << driver->lastFailure();
        driver->advance(1);
        ASSERT_EQ(topClass(), "RedPacketViewController");
    }
    // "我的红包", reached from the received packets through the start page.
    std::shared_ptr<TransactionViewController> openMyPackets() {
        openRedPackets();
        driver->tapText("我要发红包");
        driver->advance(1);
        driver->tapText("我的红包");
        driver->advance(1);
        return std::dynamic_pointer_cast<TransactionViewController>(driver->topController());
    }
    // The sender, holding 5 g, sends a packet of `weight` grams in two shares and the customer claims
    // one, unopened yet.
    void receiveShare(const std::string& type, const std::string& weight) {
        control("POST", "/control/customers",
                {{"phone", kSender}, {"password", "abc123"}, {"balances", {{"gold_active", "5"}}}});
        const std::string packet = sendAs(kSender, type, weight, 2)["packetId"];
        EXPECT_EQ(claim(packet, kPhone), "领取成功");
    }
    nlohmann::json sendAs(const std::string& phone, const std::string& type, const std::string& weight,
                          int num) {
        return control("POST", "/control/redPackets",
                       {{"from", phone}, {"type", type}, {"weight", weight}, {"num", num}});
    }
    std::string claim(const std::string& packetId, const std::string& phone) {
        return control("POST", "/control/redPackets/claims", {{"packetId", packetId}, {"phone", phone}})
            .value("outcome", "");
    }
    std::string balance(const std::string& phone, const char* key = "gold_active") {
        return control("GET", "/control/customers?phone=" + phone)["balances"].value(key, "");
    }
    std::vector<std::string> alertTitles() {
        std::vector<std::string> titles;
        for (const auto& record : driver->alerts())
            titles.push_back(record.title.value_or(""));
        return titles;
    }
};
