/*
 * Follows the regular gold price poll from the simulated gateway to the shared price and its
 * label. The tests set a price or plan a fault on the gateway, advance the clock by 300 seconds so
 * that the next poll falls due, and compare what the application then holds. The price at launch
 * has to be set beforehand, because launching already fetches it.
 */
#include "core/GoldPriceView.h"
#include "tests/core/AppFixture.h"

#include "platform/ui/Label.h"

namespace {

using nlohmann::json;
constexpr const char* kPoll = "customer/getCurrentGoldPrice";

class PricePollScreen : public AppFixture {
protected:
    // Counts requests that reached the gateway, repeats included, so tests compare it with an
    // earlier count.
    std::size_t polls() { return gatewayRequests(kPoll).size(); }
    const std::string& price() { return UserInfo::shared().m_nowGoldPrice.get(); }
    std::string label() { return UserInfo::shared().m_nowGoldPriceLabel->text(); }
};

TEST_F(PricePollScreen, ASuccessfulAnswerSetsTheSharedLabelBeforeThePrice) {
    control("POST", "/control/price", {{"price", "958.6"}});
    launch();
    EXPECT_EQ(price(), "958.6");
    EXPECT_EQ(label(), "958.6");

    std::vector<std::pair<std::string, std::string>> seen; // (label at the time, new price)
    auto observer = std::make_shared<int>();
    // The callback reads the label at the moment the price changes. Were the price set first, the
    // pair would read 958.6 and 960.15 instead of 960.15 twice.
    UserInfo::shared().m_nowGoldPrice.addObserver(
        observer, [&](const std::string&, const std::string& now) { seen.emplace_back(label(), now); });
    control("POST", "/control/price", {{"price", "960.15"}});
    driver->advance(300);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"960.15", "960.15"}}));
}

TEST_F(PricePollScreen, OtherOutcomesKeepTheOldPrice) {
    struct Case {
        const char* name;
        json plan;
        std::vector<std::string> toasts;
        std::size_t requests; // for this poll
    };
    const Case cases[] = {
        {"code 306 neither logs out nor shows anything",
         {{"respCode", 306}, {"respMsg", "会话已结束"}},
         {},
         1},
        {"another code", {{"respCode", 500}, {"body", {{"price", "1"}}}}, {}, 1},
        {"bad signature", {{"signature", "bad"}}, {"数据不合法——入参有"}, 1},
        {"no answer, repeated at once up to a bound", {{"drop", true}, {"count", 10}}, {}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh application and a reset gateway, so that no price, toast
        // or leftover fault carries over.
        restart();
        control("POST", "/control/reset", {{"fixture", "base"}});
        storeLoggedInCustomer("13700137000");
        control("POST", "/control/price", {{"price", "958.6"}});
        launch();
        ASSERT_EQ(price(), "958.6");
        // A new price is on offer now, so an outcome that wrongly took the answer would show up as
        // 970.
        control("POST", "/control/price", {{"price", "970"}});
        json plan = c.plan;
        plan["path"] = kPoll;
        // Planned after the launch, so the fault meets the timed poll and not the first one.
        fault(plan);
        std::size_t before = polls();
        driver->advance(300);
        // The dropped case makes four requests, the first and three repeats, although the plan
        // would drop ten.
        EXPECT_EQ(polls() - before, c.requests);
        EXPECT_EQ(price(), "958.6");
        EXPECT_EQ(label(), "958.6");
        EXPECT_EQ(toastTexts(), c.toasts);
        EXPECT_TRUE(UserInfo::shared().m_isLogin);
    }
}

TEST_F(PricePollScreen, AFailedPollIsRepeatedAndTheTimerGoesOn) {
    launch();
    control("POST", "/control/price", {{"price", "970"}});
    // Two drops stay within the repeats: the third request succeeds in the same round and brings
    // 970.
    fault({{"path", kPoll}, {"drop", true}, {"count", 2}});
    std::size_t before = polls();
    driver->advance(300);
    EXPECT_EQ(polls() - before, 3u);
    EXPECT_EQ(price(), "970");

    // Four drops use up the first request and its three repeats, so this round fails as a whole;
    // the next one must still come and fetch 971.
    fault({{"path", kPoll}, {"drop", true}, {"count", 4}});
    driver->advance(300);
    control("POST", "/control/price", {{"price", "971"}});
    driver->advance(300);
    EXPECT_EQ(price(), "971");
}

TEST_F(PricePollScreen, APriceHeaderKeepsThePriceOfItsCreation) {
    control("POST", "/control/price", {{"price", "958.6"}});
    launch();
    auto header = ui::make<GoldPriceView>();
    control("POST", "/control/price", {{"price", "960"}});
    driver->advance(300);
    // Makes sure that the shared price has really moved on, otherwise the unchanged header text
    // would prove nothing.
    ASSERT_EQ(price(), "960");
    auto text =
        std::dynamic_pointer_cast<ui::Label>(header->viewWithTag(GoldPriceView::kPriceLabelTag))->text();
    EXPECT_EQ(text, "实时金价958.6元/克");
}

} // namespace
