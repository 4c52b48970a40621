/*
 * Drives the gateway's market and account actions through the app client and compares the answers
 * with exact JSON, in which amounts are texts. The fixture seeds and logs in one customer. Each
 * test then sets the clock or the price through control requests where it needs to, posts an
 * action and checks its body or code. The steps within a test build on each other, since the
 * clock, the price and the balances carry over from one request to the next.
 */
#include "GatewayTestSupport.h"

namespace gatewaytest {
namespace {

class MarketActionsTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        // Seeded before the login, which needs the customer to exist. The three gold balances
        // differ in size, so a total that leaves one out shows up.
        seedCustomer("13800000001",
                     {{"balances",
                       {{"gold_active", "12.3456"},
                        {"gold_solid", "5"},
                        {"gold_freeze", "0.5"},
                        {"profit_yes", "0.0012"}}},
                      {"bankCard", {{"number", "6222021234567890123"}, {"bankName", "中国工商银行"}}},
                      {"oldBankCard", "6222020000000004567"}});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // login.
        ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    }
};

TEST_F(MarketActionsTest, SignInIsOncePerSimulatedDay) {
    control("POST", "/control/clock", {{"now", kStartTime + 13.5 * 3600}}); // 23:30 in Beijing
    EXPECT_EQ(app->post("signIn/whetherSignIn").body, Json({{"isSign", "2"}}));
    GatewayAnswer reward = app->post("signIn/addSignIn");
    ASSERT_TRUE(reward.ok());
    EXPECT_EQ(reward.body, Json({{"rewardG", "0.01"}}));
    EXPECT_EQ(app->post("signIn/whetherSignIn").body["isSign"], "1");
    GatewayAnswer again = app->post("signIn/addSignIn");
    EXPECT_EQ(again.code, 1050);
    EXPECT_EQ(again.message, "今日已签到");
    // 12.3456 + 0.01: the reward was added once, and the refused second sign-in added nothing.
    EXPECT_EQ(app->post("customer/getMainPageData").body["gold_active"], "12.3556");

    // Only half an hour passes, so the next sign-in is allowed by the Beijing calendar date and
    // not by 24 hours having gone by.
    advanceClock(1800); // midnight in Beijing
    EXPECT_EQ(app->post("signIn/whetherSignIn").body["isSign"], "2");
    EXPECT_TRUE(app->post("signIn/addSignIn").ok());
    EXPECT_EQ(app->post("customer/getMainPageData").body["gold_active"], "12.3656");
}

TEST_F(MarketActionsTest, MainPageDataAddsUpTheBalancesAndCarriesTheCard) {
    // Set with a trailing zero, which the answers below drop: "300.10" reads back as "300.1".
    control("POST", "/control/price", {{"price", "300.10"}});
    GatewayAnswer data = app->post("customer/getMainPageData");
    ASSERT_TRUE(data.ok());
    // gold_all is 12.3456 + 5 + 0.5 = 17.8456; the 0.0012 of profit_yes is not part of it.
    EXPECT_EQ(data.body, Json({{"price", "300.1"},
                               {"gold_all", "17.8456"},
                               {"gold_active", "12.3456"},
                               {"gold_solid", "5"},
                               {"gold_freeze", "0.5"},
                               {"profit_yes", "0.0012"},
                               {"profit_all", "0"},
                               {"gold_active_profit", "0.035"},
                               {"coupon_id", ""},
                               {"bank_card", "0123"},
                               {"bank_name", "中国工商银行"},
                               {"old_bank_card", "4567"}}));
    EXPECT_EQ(app->post("customer/getCurrentGoldPrice").body["price"], "300.1");
    // The customer sees the cards' last four digits; the gateway keeps the whole numbers.
    const Json customer = control("GET", "/control/customers?phone=13800000001");
    EXPECT_EQ(customer["bankCard"]["number"], "6222021234567890123");
    EXPECT_EQ(customer["oldBankCard"], "6222020000000004567");
}

TEST_F(MarketActionsTest, PriceAlertsAreCheckedAndKeptPerCustomer) {
    struct Case {
        Json body;
        int code;
    };
    // The switches read the other way round: "0" turns a limit on and "1" turns it off, as the
    // last row shows, accepted with maxpriceon "1" and no maxprice. A limit that is on needs a
    // price; 1000.5 is too high and 300.123 has too many decimals. A maximum below the minimum is
    // refused even with both off, while equal limits pass.
    const Case cases[] = {
        {{{"maxpriceon", "0"}, {"maxprice", ""}, {"minpriceon", "1"}, {"minprice", ""}}, 1060},
        {{{"maxpriceon", "1"}, {"maxprice", ""}, {"minpriceon", "0"}, {"minprice", ""}}, 1060},
        {{{"maxpriceon", "0"}, {"maxprice", "1000.5"}, {"minpriceon", "1"}, {"minprice", ""}}, 1060},
        {{{"maxpriceon", "0"}, {"maxprice", "300.123"}, {"minpriceon", "1"}, {"minprice", ""}}, 1060},
        {{{"maxpriceon", "1"}, {"maxprice", "299.99"}, {"minpriceon", "1"}, {"minprice", "300"}}, 1060},
        {{{"maxpriceon", "2"}, {"maxprice", ""}, {"minpriceon", "1"}, {"minprice", ""}}, 1060},
        {{{"maxpriceon", "0"}, {"maxprice", "300"}, {"minpriceon", "0"}, {"minprice", "300"}}, 200},
        {{{"maxpriceon", "1"}, {"maxprice", ""}, {"minpriceon", "0"}, {"minprice", "250.5"}}, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app->post("customer/setWarningGoldPrice", c.body).code, c.code) << c.body.dump();
    }
    // Index 7 is the last accepted row, which replaced the one accepted before it. Rows added
    // after it must keep this index in step.
    EXPECT_EQ(app->post("customer/getWarningGoldPrice").body, cases[7].body);
}

TEST_F(MarketActionsTest, CarouselItemsPointAtThisServer) {
    // A separate client that never logs in: the carousel answers without a customer.
    AppClient anonymous(server->baseURL(), settings);
    GatewayAnswer answer = anonymous.post("carouselFigure/findCarouselFigure");
    ASSERT_TRUE(answer.ok());
    const Json& list = answer.body["list"];
    ASSERT_EQ(list.size(), 3u);
    const std::string base = server->baseURL();
    EXPECT_EQ(list[0], Json({{"imgUrl", base + "/img/banner1.png"}, {"type", "1"}, {"skipUrl", ""}}));
    EXPECT_EQ(list[1]["type"], "2");
    EXPECT_EQ(list[1]["skipUrl"], base + "/goldGame/intoGameByPhone?phone=");
    EXPECT_EQ(list[2]["skipUrl"], base + "/news/1.html");
    for (const Json& item : list) {
        // get() is given a path, so the server's base URL is cut off the front; this relies on
        // each imgUrl starting with it.
        auto [status, png] = anonymous.get(item["imgUrl"].get<std::string>().substr(base.size()));
        EXPECT_EQ(status, 200);
        // The eight bytes that open every PNG file, so an error page sent with status 200 would
        // not pass.
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
}

TEST_F(MarketActionsTest, NewsListsPageFromOneAndEndEmpty) {
    struct Case {
        Json body;
        size_t count;
    };
    // The eight items of type "1" fit on one page of ten, so page 2 is empty. Page 0 is also
    // answered with an empty list, unlike person/couponList, which refuses it with 2108.
    const Case cases[] = {
        {{{"pageNo", "1"}, {"pageSize", "10"}, {"newsType", "1"}}, 8},
        {{{"pageNo", "2"}, {"pageSize", "10"}, {"newsType", "1"}}, 0},
        {{{"pageNo", "1"}, {"pageSize", "10"}, {"newsType", "0"}}, 4},
        {{{"pageNo", "0"}, {"pageSize", "10"}, {"newsType", "1"}}, 0},
    };
    for (const Case& c : cases) {
        GatewayAnswer answer = app->post("information/goldlInformationList", c.body);
        ASSERT_TRUE(answer.ok());
        EXPECT_EQ(answer.body["data"].size(), c.count) << c.body.dump();
    }
    const Json first = app->post("information/goldlInformationList", cases[0].body).body["data"][0];
    EXPECT_EQ(first["create_datetime"], "2024-05-01 10:00");
    EXPECT_EQ(first["external_media_link"], server->baseURL() + "/news/1.html");
}

TEST_F(MarketActionsTest, PriceSeriesFollowThePriceHistory) {
    control("POST", "/control/price", {{"price", "960"}});
    const Json data = app->post("information/goldPriceInformation").body["data"];
    // Both ends of the span count: 24 hourly steps make 25 points, 30 daily steps make 31, and 29
    // fits seven days of four steps each.
    ASSERT_EQ(data["list24"].size(), 25u);
    ASSERT_EQ(data["list7"].size(), 29u);
    ASSERT_EQ(data["list30"].size(), 31u);
    // Points run from oldest to newest as pairs of time in milliseconds and price as text. The
    // price set above is the newest point, at the unmoved start time.
    EXPECT_EQ(data["list24"].back(), Json({static_cast<long long>(kStartTime) * 1000, "960"}));
    EXPECT_EQ(data["list24"][0][0], (static_cast<long long>(kStartTime) - 24LL * 3600) * 1000);
}

TEST_F(MarketActionsTest, FixedTermProductsShowWhatIsLeft) {
    const Json list = app->post("customer/getSolidGoldList").body["list"];
    ASSERT_EQ(list.size(), 3u);
    // available is maxnum less salednum: 10000 − 3250.5 = 6749.5. Even ifCanBuy is a text, not a
    // JSON boolean.
    EXPECT_EQ(list[0], Json({{"id", "T30"},
                             {"name", "Quorvel--定期金 30天"},
                             {"rate", "4.5"},
                             {"time", "30"},
                             {"maxnum", "10000"},
                             {"salednum", "3250.5"},
                             {"available", "6749.5"},
                             {"ifCanBuy", "true"}}));
}

} // namespace
} // namespace gatewaytest
