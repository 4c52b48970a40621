/*
 * Drives the gold buying screen as a customer would and checks the amount field, the computed
 * sums, the refusals and the order sent to the gateway. Tests launch the app with a chosen
 * customer, open the screen through the BuyGold fixture, type and tap, then read labels, toasts,
 * the top controller and the recorded request bodies. Where a table of cases shares one launch,
 * the loop pops back to the home root after a case so the next one gets a new screen.
 */
#include "tests/trading/TradingFixture.h"

#include "account/Authentication_ViewController.h"
#include "account/YTSetDealPasswordViewController.h"
#include "core/UntitlyFile.h"
#include "trading/PayWebViewController.h"
#include "trading/YTBankCardNumViewController.h"
#include "trading/YTBuyGoldViewController.h"
#include "trading/YTNetMoneyView.h"

#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace {

using nlohmann::json;
constexpr const char* kOrderPath = "deal/regOrderNoBySn";

class BuyGold : public TradingFixture {
public:
    // The screen opened last. It is null until a test opens one, and the helpers below use it
    // without checking.
    std::shared_ptr<YTBuyGoldViewController> screen;

    // Segment 0 buys by grams, segment 1 by yuan. The index is set in code and segAction called
    // directly, in place of a tap on the control.
    void openBuyScreen(int segment = 0) {
        screen = openOnHome(ui::make<YTBuyGoldViewController>());
        if (segment != screen->segCtr->selectedSegmentIndex()) {
            screen->segCtr->setSelectedSegmentIndex(segment);
            screen->segAction();
            settle();
        }
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    void typeAmount(const std::string& text) {
        ASSERT_TRUE(driver->type(screen->userInputTextField, text)) << driver->lastFailure();
    }
    // Carries no assertion, because several cases expect the paste to be refused and the field to
    // stay as it was.
    void pasteAmount(const std::string& text) { driver->paste(screen->userInputTextField, text); }
    // Types over the range [start, start + length) of what the field holds.
    void typeOver(std::size_t start, std::size_t length, const std::string& text) {
        // Typing nothing keeps the text, so the range set next still refers to what the field held
        // before.
        ASSERT_TRUE(driver->type(screen->userInputTextField, ""));
        screen->userInputTextField->setSelectedRange({start, length});
        ASSERT_TRUE(driver->type(screen->userInputTextField, text));
    }
    // The sums stay strings, so a comparison covers the rounding and the way the number is
    // written, such as 100500.2 without a trailing zero.
    struct Sums {
        std::string grams, coupon, fee, netGrams, money;
    };
    // The labels must follow the order of the fields in Sums, since the values are assigned by
    // position.
    Sums sums() const {
        return {text(screen->buyGramCalculateLabel), text(screen->couponCalculateLabel),
                text(screen->rateCalculateLabel), text(screen->netGramLabel), text(screen->netMoneyLabel)};
    }
    void tapNext() { ASSERT_TRUE(driver->tap(screen->netMoneyView->nextButton)) << driver->lastFailure(); }
    // Gives an empty string when no toast was shown, so a comparison fails cleanly instead of
    // reading the back of an empty list.
    std::string lastToast() const {
        auto all = toastTexts();
        return all.empty() ? std::string() : all.back();
    }
};

// Typed text is judged key by key and a key that would break a rule is dropped: 1001 stops at 100
// because the last 1 would pass 1000, and .5 becomes 5 because only the point is refused. Pasted
// text is judged as a whole, so 1.23456 leaves the field empty instead of being cut to three
// decimals.
TEST_F(BuyGold, TheFieldOnlyEverHoldsAnAmountWithinTheLimits) {
    struct Case {
        const char* name;
        int segment;
        std::function<void(BuyGold&)> edit;
        const char* shown;
    };
    const Case cases[] = {
        {"1000 g is the most", 0, [](BuyGold& t) { t.typeAmount("1000.1"); }, "1000."},
        {"1001 g is refused", 0, [](BuyGold& t) { t.typeAmount("1001"); }, "100"},
        {"100000 yuan is the most", 1, [](BuyGold& t) { t.typeAmount("100000.01"); }, "100000.0"},
        {"grams to three decimals", 0, [](BuyGold& t) { t.typeAmount("0.0001"); }, "0.000"},
        {"yuan to two decimals", 1, [](BuyGold& t) { t.typeAmount("0.001"); }, "0.00"},
        {"no point first", 0, [](BuyGold& t) { t.typeAmount(".5"); }, "5"},
        {"key by key", 0, [](BuyGold& t) { t.typeAmount("0.5"); }, "0.5"},
        {"one point only", 0, [](BuyGold& t) { t.typeAmount("1..5"); }, "1.5"},
        {"a negative paste", 0, [](BuyGold& t) { t.pasteAmount("-5"); }, ""},
        {"an exponent paste", 0, [](BuyGold& t) { t.pasteAmount("1e2"); }, ""},
        {"a blank paste", 0, [](BuyGold& t) { t.pasteAmount(" 5"); }, ""},
        {"too many decimals pasted into an empty field", 0, [](BuyGold& t) { t.pasteAmount("1.23456"); }, ""},
        {"a second point pasted", 0,
         [](BuyGold& t) {
             // The paste would join a second point to the one already typed, so the earlier text
             // has to survive unchanged.
             t.typeAmount("2.");
             t.pasteAmount("1.5");
         },
         "2."},
        {"typing over a selection is checked as typing", 0,
         [](BuyGold& t) {
             t.typeAmount("10.5");
             // The 9 replaces the 1 of 10.5, and the result 90.5 is within the limit.
             t.typeOver(0, 1, "9");
         },
         "90.5"},
        {"typing over a selection past the limit", 0,
         [](BuyGold& t) {
             t.typeAmount("10.5");
             // The keys give 2.5, 20.5 and 200.5 in turn; the last 0 would make 2000.5, over the
             // 1000 g limit, and is dropped.
             t.typeOver(0, 2, "2000");
         },
         "200.5"},
    };
    launchTrading({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openBuyScreen(c.segment);
        c.edit(*this);
        EXPECT_EQ(screen->userInputTextField->text(), c.shown);
        // Leaves the screen without animation, so the text of this case cannot reach the next.
        homeNavigation()->popToRootViewController(false);
        settle();
    }
}

// The fee in grams is rounded up to 0.001 g, and its price is rounded up to 0.01 yuan before it is
// added. For 1.5 g the fee is 0.0075, so 0.008 g, which costs 2.284, so 2.29 yuan; with 428.25 for
// the gold that makes 430.54.
TEST_F(BuyGold, SumsByWeightAndByAmountAreExact) {
    struct Case {
        int segment;
        const char* input;
        // By amount, the grams are cut, not rounded: 500 / 285.5 is 1.7513, so 1.751 g. The fee of
        // 0.008755 becomes 0.009 g, or 2.57 yuan, and is added to the 500 typed, giving 502.57.
        // Pricing the 1.76 g total instead would give 502.48.
        Sums expected;
    };
    // Price 285.5, fee rate 0.005.
    const Case cases[] = {
        {0, "1.5", {"1.5", "0", "0.008", "1.508", "430.54"}},
        {0, "0.1", {"0.1", "0", "0", "0.1", "28.55"}}, // a fee below 0.001 g is waived
        {0, "0.2", {"0.2", "0", "0.001", "0.201", "57.39"}},
        {0, "1000", {"1000", "0", "5", "1005", "286927.5"}},
        {1, "500", {"1.751", "0", "0.009", "1.76", "502.57"}},
        {1, "0.2", {"0", "0", "0", "0", "0"}}, // less than the price of 0.001 g
        {1, "100000", {"350.262", "0", "1.752", "352.014", "100500.2"}},
    };
    launchTrading({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        openBuyScreen(c.segment);
        typeAmount(c.input);
        Sums shown = sums();
        EXPECT_EQ(shown.grams, c.expected.grams);
        EXPECT_EQ(shown.coupon, c.expected.coupon);
        EXPECT_EQ(shown.fee, c.expected.fee);
        EXPECT_EQ(shown.netGrams, c.expected.netGrams);
        EXPECT_EQ(shown.money, c.expected.money);
        homeNavigation()->popToRootViewController(false);
        settle();
    }
}

// A number typed as grams would mean something else as yuan, so switching on an open screen has to
// empty the field and the sums along with changing the name, unit and placeholder.
TEST_F(BuyGold, SwitchingTheModeClearsEverythingAndRenamesTheInput) {
    launchTrading({});
    openBuyScreen(0);
    typeAmount("2");
    screen->segCtr->setSelectedSegmentIndex(1);
    screen->segAction();
    settle();
    EXPECT_EQ(screen->userInputTextField->text(), "");
    EXPECT_EQ(screen->userInputTextField->placeholder, "请输入购买金额");
    EXPECT_EQ(text(screen->userInputNameLabel), "金额");
    EXPECT_EQ(text(screen->userInputUnitLabel), "元");
    EXPECT_EQ(text(screen->netMoneyLabel), "0");
    EXPECT_EQ(text(screen->buyGramCalculateLabel), "0");
}

// The checks run in a fixed order: first that there is a number above zero, then that it buys at
// least 0.001 g, then that the fee rate is known. 0.2 yuan passes the first and fails the second,
// as 0.2 / 285.5 is about 0.0007 g.
TEST_F(BuyGold, TheNextButtonRefusesInOrder) {
    launchTrading({});
    struct Case {
        const char* name;
        int segment;
        const char* input;
        const char* toast;
    };
    const Case cases[] = {
        {"nothing typed", 0, "", "请输入数值"},
        {"zero", 0, "0", "请输入数值"},
        {"less than 0.001 g", 1, "0.2", "您购买的克重小于0.001克"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openBuyScreen(c.segment);
        // For the empty case the field is not touched at all.
        if (*c.input) typeAmount(c.input);
        tapNext();
        EXPECT_EQ(lastToast(), c.toast);
        waitOutToasts();
        homeNavigation()->popToRootViewController(false);
        settle();
    }
    // Without the fee rate nothing is ordered.
    fault({{"path", "customer/getProcedureRate"}, {"respCode", 9999}, {"respMsg", "系统繁忙"}});
    // The fault has to be set before this, because opening the screen is what asks for the rate.
    openBuyScreen(0);
    EXPECT_EQ(lastToast(), "系统繁忙");
    waitOutToasts();
    // With the rate, 0.2 g would carry a fee of 0.001 g, so the 0 below comes from the missing
    // rate and not from the waiver of small fees.
    typeAmount("0.2");
    EXPECT_EQ(text(screen->rateCalculateLabel), "0");
    tapNext();
    EXPECT_EQ(lastToast(), "当前网络不稳\n未获取到手续费率");
    // The refusal comes before the trade password is asked about, so no such request may have gone
    // out.
    EXPECT_TRUE(gatewayRequests("securitySettings/checkWhetherTradePassword").empty());
}

// A number typed before the fee rate has arrived is reckoned again with the rate when it comes, so the
// order carries the money the gateway computes.
TEST_F(BuyGold, SumsTypedBeforeTheRateArrivesAreReckonedWithIt) {
    launchTrading({.bankCard = true});
    fault({{"path", "customer/getProcedureRate"}, {"delayMs", 200}});
    // Pushed by hand instead of through openBuyScreen, which may settle. The settle before the
    // push readies the home tab; the next one comes only after the first sums are checked, and it
    // lets the delayed rate in.
    screen = ui::make<YTBuyGoldViewController>();
    screen->hidesBottomBarWhenPushed = true;
    app->m_TabBarCtr->setSelectedIndex(0);
    settle();
    homeNavigation()->pushViewController(screen, false);
    driver->window()->layoutIfNeeded(); // the rows made, the run loop not turned: the rate is still out
    ASSERT_TRUE(screen->userInputTextField->becomeFirstResponder());
    screen->userInputTextField->insertText("1.5"); // while the rate request is still out
    EXPECT_EQ(sums().fee, "0");
    // The gold alone, 1.5 x 285.5, with no fee yet.
    EXPECT_EQ(sums().money, "428.25");
    settle();
    // Stops the test here if the rate has not arrived, since the sums below rest on it.
    ASSERT_EQ(screen->rate, "0.005");
    EXPECT_EQ(sums().fee, "0.008");
    EXPECT_EQ(sums().netGrams, "1.508");
    EXPECT_EQ(sums().money, "430.54");
    tapNext();
    auto bodies = sentBodies(kOrderPath);
    ASSERT_EQ(bodies.size(), 1u);
    // The order must carry the recalculated money, not the 428.25 shown first.
    EXPECT_EQ(bodies[0].value("netMoney", ""), "430.54");
    EXPECT_EQ(topClass(), "PayWebViewController");
}

// Nothing is typed, so the row must not open the picker in either mode; the toast asks for grams
// or for yuan, depending on the segment.
TEST_F(BuyGold, TheCouponRowWantsAnAmountFirst) {
    launchTrading({});
    for (int segment : {0, 1}) {
        openBuyScreen(segment);
        ASSERT_TRUE(driver->tapText("优惠券")) << driver->lastFailure();
        EXPECT_EQ(lastToast(), segment == 0 ? "请先输入购买克数" : "请先输入购买金额");
        EXPECT_EQ(topClass(), "YTBuyGoldViewController");
        waitOutToasts();
        homeNavigation()->popToRootViewController(false);
        settle();
    }
}

// Tapping next with a valid amount leads an unverified customer to the real-name page and a
// verified one without a trade password to the page that sets it. In both cases no order may have
// been sent.
TEST_F(BuyGold, TheGatePresentsRealNameOrSetPasswordBeforeAnyOrder) {
    struct Case {
        const char* name;
        Customer customer;
        const char* presented;
    };
    const Case cases[] = {
        {"no ID number", {.verified = false, .tradePassword = false}, "Authentication_ViewController"},
        {"no trade password", {.verified = true, .tradePassword = false}, "YTSetDealPasswordViewController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs another customer, so the app is started afresh and not merely popped to
        // its root.
        freshStart();
        launchTrading(c.customer);
        openBuyScreen(0);
        typeAmount("1.5");
        tapNext();
        // The page comes up modally inside a navigation controller of its own, so its class is
        // read from the first controller in that stack.
        auto presented =
            std::dynamic_pointer_cast<ui::NavigationController>(app->m_TabBarCtr->presentedViewController());
        ASSERT_TRUE(presented);
        EXPECT_EQ(std::string(presented->viewControllers().front()->className()), c.presented);
        EXPECT_TRUE(gatewayRequests(kOrderPath).empty());
        // The button has to work again, or the customer could not go on after finishing the
        // presented page.
        EXPECT_TRUE(screen->netMoneyView->nextButton->isUserInteractionEnabled());
    }
}

TEST_F(BuyGold, ACustomerWithACardOrdersAtOnceAndPaysInThePaymentPage) {
    launchTrading({.bankCard = true});
    // The home tab has read the bound card from the main-page data.
    ASSERT_TRUE(UserInfo::shared().bank_card && !UserInfo::shared().bank_card->empty());
    openBuyScreen(0);
    typeAmount("1.5");
    tapNext();
    auto bodies = sentBodies(kOrderPath);
    // Checked with ASSERT because the next line reads the first element.
    ASSERT_EQ(bodies.size(), 1u);
    // The whole body is compared, so an extra or missing key fails too. Type 2 goes with an amount
    // in grams, here 1.5, and the money includes the fee.
    EXPECT_EQ(bodies[0], (json{{"buyType", "1"},
                               {"goldPrice", kPrice},
                               {"buyCastPriceType", "2"},
                               {"buyPrice", "1.5"},
                               {"couponId", ""},
                               {"netMoney", "430.54"},
                               {"userip", UntitlyFile::deviceIPAdress()},
                               {"productname", "Quorvel--活期金 "},
                               {"productdesc", "Quorvel--活期金 "}}));
    EXPECT_EQ(topClass(), "PayWebViewController");
    // Neither the buy screen nor the payment page names the page.
    EXPECT_EQ(driver->title(), "");
}

// Without a bound card the order is held back and its data handed to the card step, with the money
// already computed (500 + 2.57) and type 1 for an amount in yuan. The card key is still absent, as
// the step has to supply it.
TEST_F(BuyGold, AFirstPurchaseGoesThroughTheBankCardStep) {
    launchTrading({.bankCard = false});
    openBuyScreen(1);
    typeAmount("500");
    tapNext();
    EXPECT_TRUE(gatewayRequests(kOrderPath).empty());
    ASSERT_EQ(topClass(), "YTBankCardNumViewController");
    auto step = std::dynamic_pointer_cast<YTBankCardNumViewController>(driver->topController());
    EXPECT_EQ(step->dataDic.value("netMoney", ""), "502.57");
    EXPECT_EQ(step->dataDic.value("buyCastPriceType", ""), "1");
    EXPECT_FALSE(step->dataDic.contains("bank_card"));
}

} // namespace

namespace {

TEST_F(BuyGold, TheBankCardStepAddsTheCardAndTheCardIsBoundOncePaid) {
    launchTrading({.bankCard = false});
    openBuyScreen(0);
    typeAmount("1");
    tapNext();
    ASSERT_EQ(topClass(), "YTBankCardNumViewController");
    auto step = std::dynamic_pointer_cast<YTBankCardNumViewController>(driver->topController());
    EXPECT_EQ(driver->title(), "绑定银行卡");
    // The customer's name and ID number appear only in masked form.
    EXPECT_TRUE(driver->findByText("**明"));
    EXPECT_TRUE(driver->findByText("110*************2X"));
    EXPECT_EQ(step->bankCardNumTextField->placeholder, "请输入银行卡号");
    // Digits only, at most 25 of them.
    driver->paste(step->bankCardNumTextField, "6222 0212");
    driver->paste(step->bankCardNumTextField, "6222.0212");
    // Both pastes hold a character that is not a digit and are refused whole; the digits in them
    // are not picked out.
    EXPECT_EQ(step->bankCardNumTextField->text(), "");
    ASSERT_TRUE(driver->type(step->bankCardNumTextField, "62220212345678901"));
    ASSERT_TRUE(driver->tapText("下一步")) << driver->lastFailure();
    auto bodies = sentBodies(kOrderPath);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].value("bank_card", ""), "62220212345678901");
    EXPECT_EQ(bodies[0].value("netMoney", ""), "286.93");
    ASSERT_EQ(topClass(), "PayWebViewController");
    // Read between order and payment, to show that ordering alone does not bind the card.
    EXPECT_EQ(customerRecord()["bankCard"].value("number", ""), "");
    ASSERT_TRUE(driver->tapLink("支付")) << driver->lastFailure();
    EXPECT_EQ(customerRecord()["bankCard"].value("number", ""), "62220212345678901");
}

TEST_F(BuyGold, AStepWithAnEarlierCardShowsItsTailAndAGatewayRefusalKeepsTheStep) {
    control("POST", "/control/price", {{"price", kPrice}});
    launchLoggedIn({.bankCard = false});
    // Written straight into the shared user data, and before the step opens, since its placeholder
    // and hint are built from these values.
    UserInfo::shared().old_bank_card = "1234";
    UserInfo::shared().bank_name = "中国银行";
    openBuyScreen(0);
    typeAmount("1");
    tapNext();
    ASSERT_EQ(topClass(), "YTBankCardNumViewController");
    auto step = std::dynamic_pointer_cast<YTBankCardNumViewController>(driver->topController());
    EXPECT_EQ(step->bankCardNumTextField->placeholder, "请输入中国银行(尾号1234)的卡号");
    EXPECT_TRUE(driver->findContainingText("您曾经使用过尾号为1234的银行卡"));
    // An empty card number is sent as it is; the gateway refuses it and the step stays.
    ASSERT_TRUE(driver->tapText("下一步")) << driver->lastFailure();
    auto bodies = sentBodies(kOrderPath);
    ASSERT_EQ(bodies.size(), 1u);
    // The default "?" tells a missing key from one sent empty.
    EXPECT_EQ(bodies[0].value("bank_card", "?"), "");
    EXPECT_EQ(topClass(), "YTBankCardNumViewController");
}

} // namespace
