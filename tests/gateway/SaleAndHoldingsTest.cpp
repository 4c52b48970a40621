/*
 * Checks selling current gold, freezing it for an order and earning yield on it, by sending the
 * app's requests to the simulator. The fixture logs in a customer who holds 10 g. halfGram is a
 * sale body the gateway accepts, the tests change single fields of it for sell, and mainPage then
 * reads the balances back. A sale needs a trade password check made after the latest login, so the
 * order is login, check, sale. Time is the simulated clock, which the tests move to reach limits,
 * midnights and arrival times without waiting.
 */
#include "GatewayTestSupport.h"

namespace gatewaytest {
namespace {

constexpr const char* kPhone = "13800000001";

// A customer with a card, a trade password and current gold, at the base fixture's price 958.6 and the
// sale rate 0.005 with a minimum fee of 2.
class SaleAndHoldingsTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        // The seed gives no login password, so "abc123" below is the one seedCustomer sets by
        // itself. If the login fails, the assertion in SetUp keeps the test body from running.
        seedCustomer(kPhone, {{"realName", {{"name", "王小明"}, {"idNumber", "11010519491231002X"}}},
                              {"tradePassword", "147258"},
                              {"bankCard", {{"number", "6222021234567890123"}, {"bankName", "中国工商银行"}}},
                              {"balances", {{"gold_active", "10"}}}});
        ASSERT_TRUE(app->login(kPhone, "abc123").ok());
    }

    // The body the sell screen sends for 0.5 g: gross 479.3, fee 2.3965 up to 2.4, income 476.9.
    static Json halfGram() {
        // No card is named here, which the gateway accepts as long as one is bound. The test of
        // named cards adds Cardno itself.
        return {{"Goldprice", "958.6"},
                {"Gram", "0.5"},
                {"price", "476.9"},
                {"rateMoney", "2.4"},
                {"rate", "0.005"}};
    }
    GatewayAnswer sell(const Json& body) { return app->post("deal/withdrawDeposit", body); }
    // The answer's code is dropped, so a refused request shows up as a mismatch in the field being
    // compared.
    Json mainPage() { return app->post("customer/getMainPageData").body; }
};

TEST_F(SaleAndHoldingsTest, ASaleNeedsARecentPasswordCheckOfThisSession) {
    EXPECT_EQ(sell(halfGram()).code, 1083); // never checked
    ASSERT_TRUE(checkTradePassword().ok());
    advanceClock(301);
    EXPECT_EQ(sell(halfGram()).code, 1083); // checked more than five minutes ago
    ASSERT_TRUE(checkTradePassword().ok());
    advanceClock(1);
    ASSERT_TRUE(app->login(kPhone, "abc123").ok());
    // This check is one second old, so its age cannot be the reason for the refusal; the new
    // session is.
    EXPECT_EQ(sell(halfGram()).code, 1083); // checked by the session the new login replaced
    ASSERT_TRUE(checkTradePassword().ok());
    // Exactly 300 seconds still count as recent, while the 301 above do not.
    advanceClock(300);
    GatewayAnswer sale = sell(halfGram());
    ASSERT_TRUE(sale.ok()) << sale.message;
    EXPECT_EQ(mainPage()["gold_active"], "9.5");
}

TEST_F(SaleAndHoldingsTest, WeightsAndFiguresTheGatewayDoesNotComputeAreRefused) {
    // One check serves all the attempts below. A sale does not use it up, as the two accepted ones
    // at the end show.
    ASSERT_TRUE(checkTradePassword().ok());
    struct Case {
        const char* what;
        Json changes;
        int code;
    };
    // "5e-1" equals 0.5, so it is refused for how it is written, not for its value. A fee of 2.39
    // with 476.91, and 1.48 with 94.38, do add up to the gross amounts 479.30 and 95.86. They are
    // refused all the same, so the fee is compared with the computed one and not just the sum.
    const Case cases[] = {
        {"above the balance", {{"Gram", "10.0001"}, {"price", "9564.33"}, {"rateMoney", "47.83"}}, 1082},
        {"five decimals", {{"Gram", "0.50001"}}, 1081},
        {"zero", {{"Gram", "0"}}, 1081},
        {"negative", {{"Gram", "-0.5"}}, 1081},
        {"an exponent", {{"Gram", "5e-1"}}, 1081},
        {"income a cent high", {{"price", "476.91"}}, 1085},
        {"fee a cent low", {{"rateMoney", "2.39"}, {"price", "476.91"}}, 1085},
        {"a lower rate", {{"rate", "0.004"}}, 1085},
        {"fee below the minimum", {{"Gram", "0.1"}, {"price", "94.38"}, {"rateMoney", "1.48"}}, 1085},
        {"a price never quoted", {{"Goldprice", "900"}}, 1084},
    };
    for (const Case& c : cases) {
        Json body = halfGram();
        // The changes overwrite fields of a body that would be accepted, so a refusal comes from
        // them.
        body.update(c.changes);
        GatewayAnswer answer = sell(body);
        EXPECT_EQ(answer.code, c.code) << c.what << ": " << answer.message;
    }
    EXPECT_EQ(mainPage()["gold_active"], "10");

    // At the minimum fee: 0.1 g is 95.86 yuan, whose 0.4793 fee is raised to 2.
    Json minimum{
        {"Goldprice", "958.6"}, {"Gram", "0.1"}, {"price", "93.86"}, {"rateMoney", "2"}, {"rate", "0.005"}};
    ASSERT_TRUE(sell(minimum).ok());
    // The price before the current one is still accepted.
    control("POST", "/control/price", {{"price", "960"}});
    ASSERT_TRUE(sell(halfGram()).ok());
    // 10 less 0.1 and 0.5: the refused bodies took nothing.
    EXPECT_EQ(mainPage()["gold_active"], "9.4");
}

TEST_F(SaleAndHoldingsTest, CurrentGoldHeldForAnUnpaidOrderIsFrozenAndCannotBeSold) {
    const Json order{{"buyType", "2"},
                     {"goldPrice", "958.6"},
                     {"buyCastPriceType", "2"},
                     {"buyPrice", "5"},
                     {"couponId", ""},
                     {"netMoney", "2884.43"},
                     {"userip", "127.0.0.1"},
                     {"termGoldId", "T30"},
                     {"activeGoldNum", "2"},
                     {"productname", "Quorvel--定期金"},
                     {"productdesc", "Quorvel--定期金"}};
    GatewayAnswer registered = app->post("deal/regOrderNoBySn", order);
    ASSERT_TRUE(registered.ok()) << registered.message;
    // Registering the order is enough to move its 2 g from active to frozen; the total stays 10.
    Json page = mainPage();
    EXPECT_EQ(page["gold_active"], "8");
    EXPECT_EQ(page["gold_freeze"], "2");
    EXPECT_EQ(page["gold_all"], "10");

    ASSERT_TRUE(checkTradePassword().ok());
    Json tooMuch = halfGram();
    tooMuch.update(Json{{"Gram", "8.5"}, {"price", "8108.71"}, {"rateMoney", "40.75"}});
    // 8.5 g is less than the total of 10 but more than the 8 that are free, so the limit is the
    // active part.
    EXPECT_EQ(sell(tooMuch).code, 1082);
    Json all = halfGram();
    // 8 g are 7668.80 yuan. The fee of 38.344 is rounded up to 38.35, where rounding to the
    // nearest cent would give 38.34, and 7630.45 is left.
    all.update(Json{{"Gram", "8"}, {"price", "7630.45"}, {"rateMoney", "38.35"}});
    ASSERT_TRUE(sell(all).ok());
    EXPECT_EQ(mainPage()["gold_active"], "0");
}

TEST_F(SaleAndHoldingsTest, ASaleWithoutABoundCardIsRefused) {
    seedCustomer("13800000002", {{"realName", {{"name", "李四"}, {"idNumber", "110105194912310021"}}},
                                 {"tradePassword", "147258"},
                                 {"balances", {{"gold_active", "10"}}}});
    // From here on app acts for the second customer, so the password check has to come after this
    // login. The missing card is then what stops the sale.
    ASSERT_TRUE(app->login("13800000002", "abc123").ok());
    ASSERT_TRUE(checkTradePassword().ok());
    EXPECT_EQ(sell(halfGram()).code, 1080);
}

TEST_F(SaleAndHoldingsTest, ANamedCardMustBeTheBoundCard) {
    ASSERT_TRUE(checkTradePassword().ok());
    struct Case {
        const char* what;
        Json cardno;
        int code;
    };
    // The number is compared in full, and an empty one is refused although leaving the field out
    // is allowed.
    const Case cases[] = {
        {"another card with the same tail", "6222020000000000123", 1092},
        {"the tail only", "0123", 1092},
        {"empty", "", 1092},
        {"the bound card", "6222021234567890123", 200},
    };
    for (const Case& c : cases) {
        Json body = halfGram();
        body["Cardno"] = c.cardno;
        body["Cardtype"] = "中国工商银行(尾号0123)";
        GatewayAnswer answer = sell(body);
        EXPECT_EQ(answer.code, c.code) << c.what << ": " << answer.message;
    }
    EXPECT_EQ(mainPage()["gold_active"], "9.5");
}

TEST_F(SaleAndHoldingsTest, TheSaleTopsTheRecordsAndArrivesOnTheNextWorkingMorning) {
    control("POST", "/control/clock", {{"now", kStartTime + 2 * 86400}}); // Friday 2024-05-03 10:00
    ASSERT_TRUE(checkTradePassword().ok());
    GatewayAnswer sale = sell(halfGram());
    ASSERT_TRUE(sale.ok());
    EXPECT_EQ(sale.body["estimatedArrivalTime"], "2024-05-06 10:00"); // Monday
    const std::string id = sale.body["id"];

    Json records = app->post("customer/getMyActiveGoldList", {{"page", "1"}, {"size", "20"}}).body["list"];
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0], Json({{"type", "卖出"},
                                {"date", "2024-05-03"},
                                {"time", "10:00:00"},
                                {"goldPrice", "958.6"},
                                {"modified", "-"},
                                {"value", "0.5"},
                                {"typeCode", "HTM"},
                                {"id", id}}));
    // A page past the end is an empty list, not an error.
    EXPECT_EQ(app->post("customer/getMyActiveGoldList", {{"page", "2"}, {"size", "20"}}).body["list"],
              Json::array());

    // The details show money with two decimals, "2.40" and "476.90", where the sale itself sent
    // "2.4" and "476.9". The comparison is on the strings.
    Json detail{{"id", id},
                {"sellGoldTime", "2024-05-03"},
                {"weight", "0.5"},
                {"priceGold", "958.6"},
                {"proceduresFee", "2.40"},
                {"money", "476.90"},
                {"time", "2024-05-06 10:00"},
                {"status", "1"}};
    EXPECT_EQ(app->post("dealDetails/sellGoldDetails", {{"id", id}}).body, detail);
    // Monday 09:59:59, the last second before arrival. The next second is 10:00:00 and already
    // counts as arrived.
    advanceClock(3 * 86400 - 1);
    EXPECT_EQ(app->post("dealDetails/sellGoldDetails", {{"id", id}}).body["status"], "1");
    advanceClock(1);
    detail["status"] = "2";
    EXPECT_EQ(app->post("dealDetails/sellGoldDetails", {{"id", id}}).body, detail);

    seedCustomer("13800000002");
    ASSERT_TRUE(app->login("13800000002", "abc123").ok());
    // Knowing the id is not enough: another customer gets an error and an empty body, with nothing
    // of the sale in it.
    GatewayAnswer other = app->post("dealDetails/sellGoldDetails", {{"id", id}});
    EXPECT_EQ(other.code, 1086);
    EXPECT_EQ(other.body, Json::object());
    EXPECT_EQ(app->post("customer/getMyActiveGoldList", {{"page", "1"}}).body["list"], Json::array());
}

TEST_F(SaleAndHoldingsTest, TheDailyYieldAccruesOncePerSimulatedDay) {
    EXPECT_EQ(app->post("customer/getProfitList", {{"page", "1"}, {"size", "20"}}).body["list"],
              Json::array());
    advanceClock(14 * 3600 - 1); // 23:59:59 in Beijing
    EXPECT_EQ(mainPage()["profit_all"], "0");
    advanceClock(1); // midnight: 10 g x 0.035 / 365 = 0.000958... rounded down
    Json page = mainPage();
    EXPECT_EQ(page["profit_yes"], "0.0009");
    EXPECT_EQ(page["profit_all"], "0.0009");
    EXPECT_EQ(page["gold_active"], "10");          // the yield is profit, not gold added to the balance
    EXPECT_EQ(mainPage()["profit_all"], "0.0009"); // another request the same day adds nothing

    advanceClock(2 * 86400);
    // Each day is rounded down before it is added: 3 x 0.0009 is 0.0027, while three unrounded
    // days would come to 0.0028.
    EXPECT_EQ(mainPage()["profit_all"], "0.0027");
    // The newest day comes first, and a yield carries the date of the day it was earned, not of
    // the midnight that added it. It is now 2024-05-04, so the list starts at 05-03.
    Json list = app->post("customer/getProfitList", {{"page", "1"}, {"size", "2"}}).body["list"];
    EXPECT_EQ(
        list,
        Json::parse(R"([{"time":"2024-05-03","value":"0.0009"},{"time":"2024-05-02","value":"0.0009"}])"));
    EXPECT_EQ(app->post("customer/getProfitList", {{"page", "2"}, {"size", "2"}}).body["list"],
              Json::parse(R"([{"time":"2024-05-01","value":"0.0009"}])"));

    // Setting the clock back and forward again counts no day twice.
    control("POST", "/control/clock", {{"now", kStartTime}});
    // This request gives the gateway the chance to count days on the earlier clock. The later time
    // is again on 2024-05-04, up to which the yield was already added.
    mainPage();
    control("POST", "/control/clock", {{"now", kStartTime + 3 * 86400}});
    EXPECT_EQ(mainPage()["profit_all"], "0.0027");
}

TEST_F(SaleAndHoldingsTest, TheDemoCustomerHasWeeksOfHistoryAndEarnsOnBothKindsOfGold) {
    control("POST", "/control/reset", {{"fixture", "demo"}});
    control("POST", "/control/clock", {{"now", kStartTime}});
    ASSERT_TRUE(app->login("13800138000", "abc123").ok());
    // A size of 100 brings the whole history onto one page, so the number of entries is the number
    // of days with yield.
    EXPECT_EQ(app->post("customer/getProfitList", {{"page", "1"}, {"size", "100"}}).body["list"].size(), 21u);
    Json holdings = app->post("customer/getMySoildGoldList", {{"page", "1"}}).body["list"];
    ASSERT_EQ(holdings.size(), 1u);
    EXPECT_EQ(holdings[0]["number"], "5");
    EXPECT_EQ(holdings[0]["rate"], "4.5");
    Json records = app->post("customer/getMyActiveGoldList", {{"page", "1"}, {"size", "20"}}).body["list"];
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["typeCode"], "HTM");
    EXPECT_EQ(app->post("dealDetails/sellGoldDetails", {{"id", records[0]["id"]}}).body["status"], "2");

    advanceClock(86400);
    // 12.3456 g at 3.5 % and 5 g at 4.5 %, one day each: 0.0011 + 0.0006.
    EXPECT_EQ(mainPage()["profit_yes"], "0.0017");
}

} // namespace
} // namespace gatewaytest
