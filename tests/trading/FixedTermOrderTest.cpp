/*
 * Follows fixed-term gold purchases from the older home screen to the simulator's books: a product
 * tap opens the form, the form's figures become an order body, and payment moves the customer's
 * balances. The tests seed a customer with launchHolder before any screen is opened, then compare
 * both sides, the labels on screen and the body the simulator received. The seeded price is 400
 * yuan a gram and the fee rate is the simulator's own 0.003, so the expected sums can be worked
 * out by hand. The settle calls let requests and screen changes finish before the next check.
 */
#include "tests/trading/OlderTradeFixture.h"

#include "core/UntitlyFile.h"
#include "trading/CouponViewController.h"
#include "trading/PayWebViewController.h"
#include "trading/RegularGoldViewController.h"
#include "trading/YTBankCardNumViewController.h"
#include "trading/YTBuyRegularGoldViewController.h"
#include "trading/YTNetMoneyView.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace {

using nlohmann::json;
constexpr const char* kOrderRegistration = "deal/regOrderNoBySn";
constexpr const char* kProducts = "customer/getSolidGoldList";

class FixedTermOrder : public OlderTradeFixture {
protected:
    // The form opened from product T30 of the older home screen.
    std::shared_ptr<YTBuyRegularGoldViewController> openFromHome() {
        auto home = showOlderHome();
        EXPECT_TRUE(tapProduct(*home, "T30"));
        auto form = top<YTBuyRegularGoldViewController>();
        // A non-fatal check, because ASSERT cannot be used in a function that returns a value. On
        // failure the caller receives null, so it has to assert the form before using it.
        EXPECT_TRUE(form);
        return form;
    }
    // Needs an amount typed beforehand, since the form refuses to switch current gold on without
    // one. A failed ASSERT leaves this helper but not the calling test.
    void useCurrentGold(const std::shared_ptr<YTBuyRegularGoldViewController>& form,
                        const std::string& grams) {
        ASSERT_TRUE(driver->tap(form->currentGoldSwitch));
        settle();
        ASSERT_TRUE(form->inputMaxUseGoldTextField);
        ASSERT_TRUE(driver->type(form->inputMaxUseGoldTextField, grams));
    }
    // Null when no order has been registered; otherwise the latest one, as the bodies come oldest
    // first.
    json lastOrderBody() {
        auto bodies = receivedBodies(kOrderRegistration);
        return bodies.empty() ? json() : bodies.back();
    }
    void expectBody(const json& body, const json& expected) {
        // Compared in both directions: a missing key reads as null and fails here, and the second
        // loop rejects keys that were not expected, such as an activeGoldNum sent with current
        // gold off.
        for (const auto& [key, value] : expected.items())
            EXPECT_EQ(body.value(key, json()), value) << key;
        for (const auto& [key, value] : body.items())
            EXPECT_TRUE(expected.contains(key)) << "unexpected " << key;
    }
    // The fields shared by the orders for T30, with the figures of the case laid over them.
    static json termBody(const json& figures) {
        json body{{"buyType", "2"},
                  {"goldPrice", kPrice},
                  {"couponId", ""},
                  {"userip", UntitlyFile::deviceIPAdress()},
                  {"termGoldId", "T30"},
                  {"productname", "Quorvel--定期金"},
                  {"productdesc", "Quorvel--定期金"}};
        // update replaces keys that already exist, which is how the coupon test turns the empty
        // couponId into a real one.
        body.update(figures);
        return body;
    }
    std::string balance(const char* key) { return customerRecord().value("balances", json()).value(key, ""); }
};

TEST_F(FixedTermOrder, TheOlderHomeProductOpensTheFormUnlessRefused) {
    launchHolder({.bankCard = true});
    // One product for each outcome: FULL has sold all 100 of its 100, ONCE has stock left but may
    // not be bought again, and T30 has no ifCanBuy field at all and must still open.
    json list = json::array(
        {{{"id", "FULL"}, {"name", "满额"}, {"maxnum", "100"}, {"salednum", "100"}, {"ifCanBuy", "true"}},
         {{"id", "ONCE"},
          {"name", "新手专享 7天"},
          {"maxnum", "10"},
          {"salednum", "1"},
          {"ifCanBuy", "false"}},
         {{"id", "T30"},
          {"name", "定期金 30天"},
          {"maxnum", "100"},
          {"salednum", "1"},
          {"available", "99"}}});
    fault({{"path", kProducts}, {"body", {{"list", list}}}});
    auto home = showOlderHome();
    ASSERT_EQ(home->m_producetList.size(), 3u);
    struct Case {
        const char* id;
        const char* toast;
    };
    for (const Case& c :
         {Case{"FULL", "当前产品已满额，请选择其他产品"}, Case{"ONCE", "新手专享 7天只能购买一次"}}) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(tapProduct(*home, c.id));
        EXPECT_EQ(toastTexts().back(), c.toast);
        EXPECT_EQ(driver->topController(), home);
        waitOutToasts();
    }
    // The same product is tapped under three states: no price gives a toast, no login gives the
    // login screen, and with both restored the form opens.
    UserInfo::shared().m_nowGoldPrice = "";
    ASSERT_TRUE(tapProduct(*home, "T30"));
    EXPECT_EQ(toastTexts().back(), "在好的软件没有网络也是不行的哦");
    UserInfo::shared().m_nowGoldPrice = kPrice;
    UserInfo::shared().m_isLogin = false;
    ASSERT_TRUE(tapProduct(*home, "T30"));
    EXPECT_EQ(topClass(), "LoginViewController");
    driver->goBack();
    UserInfo::shared().m_isLogin = true;
    ASSERT_TRUE(tapProduct(*home, "T30"));
    auto form = top<YTBuyRegularGoldViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(driver->title(), "买入定期金");
    EXPECT_EQ(form->productId, "T30");
    EXPECT_EQ(form->available, "99");
    // The form asks for its fee rate by itself on opening, and the rate code must name the
    // fixed-term product.
    EXPECT_EQ(receivedBodies("customer/getProcedureRate").back(), json({{"rateCode", "solidG"}}));
}

TEST_F(FixedTermOrder, PartPaymentInCurrentGoldIsPaidAndCreatesTheHolding) {
    launchHolder({.bankCard = true, .goldActive = "2.5"});
    auto form = openFromHome();
    ASSERT_TRUE(form);
    ASSERT_TRUE(driver->type(form->userInputTextField, "1"));
    useCurrentGold(form, "0.5");
    // 1 g less 0.5 g of current gold leaves 0.5 g; the fee of 0.0015 g goes up to 0.002 g, and
    // 0.502 g at 400 yuan is 200.8.
    EXPECT_EQ(text(form->netMoneyLabel), "200.8");
    ASSERT_TRUE(driver->tap(form->netMoneyView->nextButton));
    settle();
    expectBody(
        lastOrderBody(),
        termBody(
            {{"buyCastPriceType", "2"}, {"buyPrice", "1"}, {"activeGoldNum", "0.5"}, {"netMoney", "200.8"}}));
    // The default of 0 makes a reply without a code fail as well.
    EXPECT_EQ(gatewayRequests(kOrderRegistration).back().value("respCode", 0), 200);
    ASSERT_TRUE(top<PayWebViewController>());
    ASSERT_TRUE(driver->tapLink("支付"));
    driver->runUntilIdle();
    settle();
    EXPECT_EQ(toastTexts().back(), "支付成功");
    // 2.5 g less the 0.5 g used. The holding below still grows by the full 1 g bought, whichever
    // way it was paid.
    EXPECT_EQ(balance("gold_active"), "2");
    EXPECT_EQ(balance("gold_solid"), "1");
}

TEST_F(FixedTermOrder, ACouponByAmountWithoutACardGoesThroughTheBankCardStep) {
    launchHolder({.bankCard = false});
    // Worth 10 yuan off from 100 yuan upwards; the product type matches the one the form sends in
    // its coupon query.
    json coupon = control("POST", "/control/coupons",
                          {{"phone", kPhone},
                           {"name", "定期金立减券"},
                           {"couponType", "2"},
                           {"costType", "1"},
                           {"cost", "10"},
                           {"content", "满100元可用"},
                           {"productTypes", "2"},
                           {"minOrder", "100"}});
    ASSERT_TRUE(coupon.contains("id")) << coupon.dump();
    auto form = openFromHome();
    ASSERT_TRUE(form);
    ASSERT_TRUE(driver->tapText("按金额买"));
    settle();
    ASSERT_TRUE(driver->type(form->userInputTextField, "1000"));
    ASSERT_TRUE(driver->tapText("优惠券"));
    settle();
    ASSERT_TRUE(top<CouponViewController>());
    auto query = receivedBodies("person/couponListByPay").back();
    // Whole-body equality, so the types count too: page and size are numbers while the amounts are
    // strings.
    EXPECT_EQ(query, json({{"productType", "2"},
                           {"productId", "T30"},
                           {"buyCastPriceType", "1"},
                           {"buyPrice", "1000"},
                           {"goldPrice", kPrice},
                           {"page", 1},
                           {"size", 10}}));
    ASSERT_TRUE(driver->tapText("定期金立减券"));
    settle();
    // The picker must return to the same form instance, or the amount typed there would be lost.
    ASSERT_EQ(driver->topController(), form);
    // 10 yuan at 400 is 0.025 g, leaving 2.475 g of the 2.5 g. The fee of 0.007425 g goes up to
    // 0.008 g, which gives 2.483 g and 993.2 yuan.
    EXPECT_EQ(text(form->couponCalculateLabel), "-0.025");
    EXPECT_EQ(text(form->netGramLabel), "2.483");
    EXPECT_EQ(text(form->netMoneyLabel), "993.2");

    ASSERT_TRUE(driver->tap(form->netMoneyView->nextButton));
    settle();
    auto cardStep = top<YTBankCardNumViewController>();
    ASSERT_TRUE(cardStep);
    // Without a card nothing is registered yet; the order waits in the card step's dataDic until a
    // number is entered.
    EXPECT_TRUE(receivedBodies(kOrderRegistration).empty());
    const json expected = termBody(
        {{"buyCastPriceType", "1"}, {"buyPrice", "1000"}, {"couponId", coupon["id"]}, {"netMoney", "993.2"}});
    EXPECT_EQ(cardStep->dataDic, expected) << "no current-gold field: no activeGoldNum";
    auto card = driver->findByPlaceholder("请输入银行卡号");
    ASSERT_TRUE(card);
    ASSERT_TRUE(driver->type(card, "6222021234567890123"));
    ASSERT_TRUE(driver->tapText("下一步"));
    settle();
    // The card step sends the waiting order unchanged apart from the added card number.
    json withCard = expected;
    withCard["bank_card"] = "6222021234567890123";
    expectBody(lastOrderBody(), withCard);
    ASSERT_TRUE(top<PayWebViewController>());
    ASSERT_TRUE(driver->tapLink("支付"));
    driver->runUntilIdle();
    settle();
    EXPECT_EQ(toastTexts().back(), "支付成功");
    // 1000 yuan at 400. The coupon lowers the price paid, not the grams credited.
    EXPECT_EQ(balance("gold_solid"), "2.5");
}

TEST_F(FixedTermOrder, AllPaidWithCurrentGoldNeedsNoCardAndNoPaymentPage) {
    launchHolder({.bankCard = false, .goldActive = "5"});
    auto form = openFromHome();
    ASSERT_TRUE(form);
    ASSERT_TRUE(driver->type(form->userInputTextField, "1"));
    useCurrentGold(form, "3");
    // The balance of 5 g would allow the 3 g typed, so the cap here is the purchase of 1 g.
    EXPECT_EQ(form->inputMaxUseGoldTextField->text(), "1") << "no more than the grams bought";
    EXPECT_EQ(text(form->netGramLabel), "0");
    EXPECT_EQ(text(form->netMoneyLabel), "0");
    ASSERT_TRUE(driver->tap(form->netMoneyView->nextButton));
    settle();
    // The order is still registered with netMoney 0, though it needs neither a card nor a payment
    // page.
    expectBody(
        lastOrderBody(),
        termBody({{"buyCastPriceType", "2"}, {"buyPrice", "1"}, {"activeGoldNum", "1"}, {"netMoney", "0"}}));
    EXPECT_EQ(toastTexts().back(), "购买成功");
    EXPECT_FALSE(top<YTBuyRegularGoldViewController>());
    EXPECT_EQ(balance("gold_active"), "4");
    EXPECT_EQ(balance("gold_solid"), "1");
}

TEST_F(FixedTermOrder, APaidPurchaseIsListedUnderMyFixedTermGold) {
    // Set before the purchase, because the start and end dates checked at the end follow from the
    // simulator's clock.
    control("POST", "/control/clock", {{"now", 1714528800}}); // 2024-05-01 10:00 in Beijing
    launchHolder({.bankCard = true, .goldActive = "2.5"});
    auto form = openFromHome();
    ASSERT_TRUE(form);
    ASSERT_TRUE(driver->type(form->userInputTextField, "1"));
    useCurrentGold(form, "0.5");
    ASSERT_TRUE(driver->tap(form->netMoneyView->nextButton));
    settle();
    ASSERT_TRUE(top<PayWebViewController>());
    ASSERT_TRUE(driver->tapLink("支付"));
    driver->runUntilIdle();
    settle();
    EXPECT_EQ(toastTexts().back(), "支付成功");
    waitOutToasts();

    // As the customer goes there: the home tab's balance header, then the fixed-term row.
    driver->selectTab(0);
    settle();
    ASSERT_TRUE(driver->tapText("我的黄金(克)"));
    ASSERT_TRUE(driver->tapText("定期金(克)"));
    auto holdings = top<RegularGoldViewController>();
    ASSERT_TRUE(holdings);
    EXPECT_EQ(driver->title(), "我的定期金");
    // The year counts 365 days: 1 x 0.045 x 30 / 365. Rounding instead of cutting would show
    // 0.0037g. The end date is the start plus the 30 days of the term.
    ASSERT_EQ(holdings->m_dataList.size(), 1u);
    // 1 g at 4.5 % a year for 30 days: 0.0036986... g, cut at four places.
    for (const char* shown :
         {"Quorvel--定期金 30天", "4.5%", "起:2024-05-01", "止:2024-05-31", "持:1g", "预:0.0036g"})
        EXPECT_TRUE(driver->findByText(shown)) << shown;
}

} // namespace
