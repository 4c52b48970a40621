/*
 * Tests the coupon list in its two roles: the customer's own list, reached from the account tab,
 * and the picker opened from the buying screen. Coupons are seeded through the gateway's control
 * interface, and the app then pages through them. Coupons holds the shared helpers, and
 * CouponPicker adds a buying screen with an amount typed, which the picker needs. The checks
 * compare rows, toasts and the pages asked for, and for the picker also the sums and the order
 * that follow from a choice.
 */
#include "tests/trading/TradingFixture.h"

#include "trading/CouponViewController.h"
#include "trading/YTBuyGoldViewController.h"
#include "trading/YTNetMoneyView.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace {

using nlohmann::json;
constexpr const char* kListPath = "person/couponList";
constexpr const char* kPickerPath = "person/couponListByPay";

class Coupons : public TradingFixture {
protected:
    // Creates count coupons for the test customer. Each pass starts from a new copy, so a name
    // made up for one coupon is not carried to the next.
    void seedCoupons(int count, const json& coupon) {
        for (int i = 0; i < count; ++i) {
            json seed = coupon;
            seed["phone"] = kPhone;
            if (!seed.contains("name")) seed["name"] = "券" + std::to_string(i + 1);
            json answer = control("POST", "/control/coupons", seed);
            ASSERT_FALSE(answer.contains("error")) << answer.dump();
        }
    }
    // The cost is a weight: a coupon of 0.5 shows up on the buying screen as -0.5克.
    static json gramCoupon(const std::string& grams) {
        return {{"couponType", "2"}, {"costType", "0"}, {"cost", grams}, {"content", "无门槛"}};
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The result is
    // null when another screen is on top, so callers check it.
    std::shared_ptr<CouponViewController> openList() {
        driver->selectTab("我的");
        EXPECT_TRUE(driver->tapText("我的优惠券")) << driver->lastFailure();
        settle();
        return std::dynamic_pointer_cast<CouponViewController>(driver->topController());
    }
    std::size_t rows(const std::shared_ptr<CouponViewController>& list) {
        return static_cast<std::size_t>(list->tableView->numberOfRows(0));
    }
    // Lists the page number of each request in the order sent; a body without one yields a JSON
    // null.
    std::vector<json> pages(const char* path) {
        std::vector<json> asked;
        for (const auto& body : sentBodies(path))
            asked.push_back(body.value("page", json()));
        return asked;
    }
};

// With 12 coupons, opening asks for page 1 (10 rows), the first pull for page 2 (12 rows), and the
// next for page 3, which is empty and gives the toast. Pulling down starts again at page 1 and
// replaces the rows, so the following pull asks for page 2.
TEST_F(Coupons, TheAccountListPagesByTenAndSaysWhenNoneRemain) {
    launchTrading({});
    seedCoupons(12, gramCoupon("0.5"));
    auto list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->fromType, 1);
    EXPECT_EQ(driver->title(), "我的优惠券");
    EXPECT_FALSE(driver->findByText("取消"));
    ASSERT_EQ(sentBodies(kListPath).size(), 1u);
    EXPECT_EQ(sentBodies(kListPath)[0], (json{{"page", 1}, {"size", 10}}));
    EXPECT_EQ(rows(list), 10u);

    ASSERT_TRUE(driver->pullUp());
    EXPECT_EQ(rows(list), 12u);
    // Counted beforehand, so that exactly one new toast is required and not just a matching last
    // one.
    std::size_t toasts = toastTexts().size();
    ASSERT_TRUE(driver->pullUp());
    EXPECT_EQ(rows(list), 12u);
    ASSERT_EQ(toastTexts().size(), toasts + 1);
    EXPECT_EQ(toastTexts().back(), "暂无更多数据");
    waitOutToasts();
    ASSERT_TRUE(driver->pullDown());
    EXPECT_EQ(rows(list), 10u);
    ASSERT_TRUE(driver->pullUp());
    EXPECT_EQ(pages(kListPath), (std::vector<json>{1, 2, 3, 1, 2}));

    // A row of the own list does nothing but deselect.
    list->tableView->selectRowByUser({0, 0});
    settle();
    EXPECT_EQ(driver->topController(), list);
    EXPECT_FALSE(list->tableView->indexPathForSelectedRow());
}

// The expected pages 1, 1, 2, 2 are the opening, the pull down after seeding, the failed page and
// its repeat. Had the failure moved the counter on, the last would be 3 and a page of coupons
// would be skipped.
TEST_F(Coupons, AnEmptyListAndAFailedPage) {
    launchTrading({});
    std::size_t toasts = toastTexts().size();
    auto list = openList();
    ASSERT_TRUE(list);
    EXPECT_EQ(rows(list), 0u);
    ASSERT_EQ(toastTexts().size(), toasts + 1);
    EXPECT_EQ(toastTexts().back(), "暂无数据");
    waitOutToasts();

    // Added while the list is open, so they appear only after the pull down asks for page 1 again.
    seedCoupons(3, gramCoupon("1"));
    ASSERT_TRUE(driver->pullDown());
    EXPECT_EQ(rows(list), 3u);
    // A page that failed is asked for again by the next pull.
    fault({{"path", kListPath}, {"respCode", 9999}, {"respMsg", "系统繁忙"}});
    ASSERT_TRUE(driver->pullUp());
    EXPECT_EQ(toastTexts().back(), "系统繁忙");
    waitOutToasts();
    ASSERT_TRUE(driver->pullUp());
    EXPECT_EQ(pages(kListPath), (std::vector<json>{1, 1, 2, 2}));
}

class CouponPicker : public Coupons {
protected:
    // Null until openBuyScreenWithGrams has run; the tests compare it with the top controller to
    // see that the same screen came back.
    std::shared_ptr<YTBuyGoldViewController> buy;

    void openBuyScreenWithGrams(const std::string& grams) {
        buy = openOnHome(ui::make<YTBuyGoldViewController>());
        ASSERT_TRUE(driver->type(buy->userInputTextField, grams)) << driver->lastFailure();
    }
    // An amount must have been typed before, otherwise the row only shows a toast and the cast
    // gives null.
    std::shared_ptr<CouponViewController> openPicker() {
        EXPECT_TRUE(driver->tapText("优惠券")) << driver->lastFailure();
        settle();
        return std::dynamic_pointer_cast<CouponViewController>(driver->topController());
    }
    // Chooses the picker's first coupon for the buy screen.
    void chooseFirstCoupon() {
        auto picker = openPicker();
        ASSERT_TRUE(picker);
        picker->tableView->selectRowByUser({0, 0});
        settle();
    }
};

// Walks one buying screen through choosing, cancelling, editing and going back, so each step
// starts from the state the one before it left.
TEST_F(CouponPicker, ChoosingCancellingAndRetypingACoupon) {
    launchTrading({.bankCard = true});
    seedCoupons(1, gramCoupon("0.5"));
    openBuyScreenWithGrams("1.5");
    EXPECT_EQ(text(buy->netMoneyLabel), "430.54");

    auto picker = openPicker();
    ASSERT_TRUE(picker);
    EXPECT_NE(picker->fromType, 1);
    EXPECT_TRUE(driver->findByText("取消"));
    ASSERT_EQ(sentBodies(kPickerPath).size(), 1u);
    // The picker sends the purchase along with the page: the mode, the amount and the price. The
    // account list sends only page and size.
    EXPECT_EQ(sentBodies(kPickerPath)[0], (json{{"productType", "1"},
                                                {"productId", ""},
                                                {"buyCastPriceType", "2"},
                                                {"buyPrice", "1.5"},
                                                {"goldPrice", kPrice},
                                                {"page", 1},
                                                {"size", 10}}));
    ASSERT_EQ(rows(picker), 1u);
    picker->tableView->selectRowByUser({0, 0});
    settle();
    // The choice closes the picker and returns to the same screen object, with its amount kept.
    ASSERT_EQ(driver->topController(), buy);
    EXPECT_FALSE(buy->couponCId.empty());
    EXPECT_EQ(text(buy->couponShowLabel), "-0.5克");
    EXPECT_EQ(text(buy->couponCalculateLabel), "-0.5");
    // The grams bought stay at 1.5; the coupon lowers only the fee and the money.
    EXPECT_EQ(text(buy->buyGramCalculateLabel), "1.5");
    // 1 g left after the coupon: fee 0.005 g (1.43 yuan), money due for 1 g 285.5 yuan.
    EXPECT_EQ(text(buy->rateCalculateLabel), "0.005");
    EXPECT_EQ(text(buy->netGramLabel), "1.005");
    EXPECT_EQ(text(buy->netMoneyLabel), "286.93");

    // "取消" brings back the undiscounted sums.
    picker = openPicker();
    ASSERT_TRUE(driver->tapText("取消")) << driver->lastFailure();
    ASSERT_EQ(driver->topController(), buy);
    EXPECT_TRUE(buy->couponCId.empty());
    EXPECT_EQ(text(buy->couponShowLabel), "未使用");
    EXPECT_EQ(text(buy->netMoneyLabel), "430.54");

    // A coupon applies only to the number it was chosen for.
    picker = openPicker();
    picker->tableView->selectRowByUser({0, 0});
    settle();
    // A single further key is enough to drop the coupon, with no need to clear the field first.
    ASSERT_TRUE(driver->type(buy->userInputTextField, "0"));
    EXPECT_TRUE(buy->couponCId.empty());
    EXPECT_EQ(text(buy->couponShowLabel), "未使用");
    EXPECT_EQ(text(buy->couponCalculateLabel), "0");

    // The back button keeps the coupon state as it was.
    picker = openPicker();
    // The coupon was already dropped by the typing above, so leaving without a choice must not
    // bring it back.
    ASSERT_TRUE(driver->goBack());
    EXPECT_EQ(text(buy->couponShowLabel), "未使用");
}

// The discounted money has to reach the order with the coupon's id: 285.5 for the 1 g left plus
// 1.43 for the fee is 286.93, against 430.54 without the coupon.
TEST_F(CouponPicker, TheOrderCarriesTheChosenCouponAndItsMoney) {
    launchTrading({.bankCard = true});
    seedCoupons(1, gramCoupon("0.5"));
    openBuyScreenWithGrams("1.5");
    chooseFirstCoupon();
    ASSERT_TRUE(driver->tap(buy->netMoneyView->nextButton)) << driver->lastFailure();
    auto orders = sentBodies("deal/regOrderNoBySn");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].value("couponId", ""), buy->couponCId);
    EXPECT_EQ(orders[0].value("netMoney", ""), "286.93");
    EXPECT_EQ(topClass(), "PayWebViewController");
}

// Back from the payment page the screen is as it was and "下一步" orders again with the same coupon: the
// new order replaces the unpaid one, so the coupon is used once and the gold credited once.
TEST_F(CouponPicker, OrderingAgainAfterLeavingThePaymentPageUsesTheCouponOnce) {
    launchTrading({.bankCard = true, .goldActive = "1"});
    seedCoupons(1, gramCoupon("0.5"));
    openBuyScreenWithGrams("1.5");
    chooseFirstCoupon();
    // A copy, so that the id held after coming back is compared with the one first chosen.
    const std::string coupon = buy->couponCId;
    ASSERT_FALSE(coupon.empty());
    ASSERT_TRUE(driver->tap(buy->netMoneyView->nextButton)) << driver->lastFailure();
    ASSERT_EQ(topClass(), "PayWebViewController");
    ASSERT_TRUE(driver->goBack());
    ASSERT_EQ(driver->topController(), buy);
    EXPECT_EQ(buy->couponCId, coupon);
    EXPECT_EQ(text(buy->netMoneyLabel), "286.93");
    ASSERT_TRUE(driver->tap(buy->netMoneyView->nextButton)) << driver->lastFailure();
    ASSERT_EQ(topClass(), "PayWebViewController") << toastTexts().back();
    ASSERT_TRUE(driver->tapLink("支付")) << driver->lastFailure();
    EXPECT_EQ(toastTexts().back(), "支付成功");

    const json coupons = control("GET", std::string("/control/coupons?phone=") + kPhone)["coupons"];
    ASSERT_EQ(coupons.size(), 1u);
    EXPECT_EQ(coupons[0]["state"], "used");
    const json orders = control("GET", std::string("/control/orders?phone=") + kPhone)["orders"];
    // Both orders remain on record, the later one first: it is paid, and the one left unpaid is
    // cancelled.
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0]["state"], "PAID");
    EXPECT_EQ(orders[1]["state"], "CANCELLED");
    // The starting 1 g plus the full 1.5 g bought. The coupon cuts the price and not the gold, and
    // a second credit would show as 4.
    EXPECT_EQ(mainPageData()["balances"]["gold_active"], "2.5");
}

} // namespace
