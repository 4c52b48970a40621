/*
 * Drives the order page against the simulator and checks its labels, its refusals and the order
 * body it sends. The tests open the page with a hand-made product, then change the address,
 * coupon, current gold or delivery method, partly by taps and partly by calling the page's own
 * callbacks. After each choice the sums on the labels must match, and the last tests compare what
 * goes into the request. The page held by the fixture is the one on top of the delivery tab, so
 * openOrder has to run before the other helpers.
 */
#include "DeliveryFixture.h"

#include "delivery/AddressModel.h"
#include "delivery/GetGoldDetailModel.h"
#include "delivery/YTExtractGoldDetialViewController.h"
#include "delivery/YTExtractWayViewController.h"

#include "core/UntitlyFile.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "trading/CouponModel.h"

namespace {

// The order page opened on the delivery tab for product 1 (5 g, labour 8, insurance 1.5, carriage 20)
// at the price 300, by a customer with 12.5 g of current gold.
class OrderPageTest : public DeliveryFixture {
protected:
    std::shared_ptr<YTExtractGoldDetialViewController> page;

    // The price is set before the launch so that the session starts with 300. The page is pushed
    // directly, skipping the quantity popup, which is why the pieces are a parameter. The helpers
    // that assert return void because gtest's ASSERT macros need it.
    void openOrder(const std::string& pieces = "2") {
        control("POST", "/control/price", {{"price", "300"}});
        launchLoggedIn({.bankCard = true, .goldActive = "12.5"});
        driver->selectTab("提金");
        ASSERT_TRUE(driver->tapText("Quorvel 金条 5克"));
        page = ui::make<YTExtractGoldDetialViewController>();
        // The page prices from this model: labour 10 makes a piece (300 + 10) × 5 = 1550 yuan, two
        // pieces 3100.
        page->goldDetailModel = GetGoldDetailModel::initWithDic({{"id", "1"},
                                                                 {"name", "Quorvel 金条 5克"},
                                                                 {"weight", "5"},
                                                                 {"labour", "10"},
                                                                 {"carriage", "20"},
                                                                 {"insureance", "1.5"},
                                                                 {"valuationType", 2}});
        // Model and pieces go in before the push, since the sums are already expected when the
        // page loads.
        page->productNum = pieces;
        driver->frontNavigation()->pushViewController(page, false);
        settle();
    }
    // Hands the page an address as the picker would; its id 7 is what the order body carries
    // later.
    void chooseAddress() {
        page->selectAddressWithModel(AddressModel::initWithDic(
            {{"id", "7"}, {"name", "王小明"}, {"phone", kPhone}, {"address", "北京朝阳区建国路88号"}}));
        settle();
    }
    // Setting the switch is followed by its handler by hand, and the amount field is typed into
    // only after settling, as its row is made by switching on.
    void useCurrentGold(const std::string& grams) {
        page->currentGoldSwitch->setOn(true);
        page->currentGoldSwitchIsChanged();
        settle();
        ASSERT_TRUE(driver->type(page->inputMaxUseGoldTextField, grams));
    }
    // Grams due, money due and the most current gold the order takes, in that order.
    std::vector<std::string> shown() {
        return {page->netGramLabel->text(), page->netMoneyLabel->text(), page->maxUseGoldLabel->text()};
    }
};

TEST_F(OrderPageTest, SumsAreShownAtLoadAndFollowEveryChoice) {
    openOrder();
    // Express at once: 3100 yuan (10.333 g) and 23 yuan (0.077 g) express.
    EXPECT_TRUE(driver->findByText("3100元(折合10.333克)"));
    EXPECT_TRUE(driver->findByText("快递 23元(折合0.077克)"));
    EXPECT_TRUE(driver->findByText("请选择收货地址"));
    // The balance of 12.5 g exceeds the order, so the maximum is the order's own 10.333 + 0.077 =
    // 10.41 g.
    EXPECT_EQ(shown(), (std::vector<std::string>{"10.41", "3123", "10.41"}));

    useCurrentGold("5.5");
    // 10.41 − 5.5 = 4.91 g and 3123 − 5.5 × 300 = 1473 yuan; the maximum does not move with the
    // amount typed.
    EXPECT_EQ(shown(), (std::vector<std::string>{"4.91", "1473", "10.41"}));
    // More than the maximum puts the maximum in; a fourth decimal, a second point or "-" are refused.
    page->inputMaxUseGoldTextField->setText("1");
    // Typing appends, so the field would read 11, above the maximum of 10.41.
    ASSERT_TRUE(driver->type(page->inputMaxUseGoldTextField, "1"));
    EXPECT_EQ(page->inputMaxUseGoldTextField->text(), "10.41");
    EXPECT_EQ(shown(), (std::vector<std::string>{"0", "0", "10.41"}));
    page->inputMaxUseGoldTextField->setText("1.234");
    for (const char* refused : {"5", ".", "-"}) {
        driver->type(page->inputMaxUseGoldTextField, refused);
        EXPECT_EQ(page->inputMaxUseGoldTextField->text(), "1.234") << refused;
    }

    // A coupon: its money and grams; the amount starts again.
    auto coupon = CouponModel::initWithDic({{"id", "C1"}, {"realValue", "3000.5"}, {"favorableG", "0.5"}});
    // The coupon's 3000.5 stands in for the products' 3100 yuan and the express is added again:
    // 3023.5. The 1.234 g typed before must be gone, or the sums due would be lower.
    page->selectCouponWithModel(coupon);
    settle();
    EXPECT_EQ(page->couponShowLabel->text(), "-0.5克");
    EXPECT_EQ(page->inputMaxUseGoldTextField->text(), "");
    EXPECT_EQ(shown(), (std::vector<std::string>{"9.91", "3023.5", "9.91"}));
    page->selectCouponWithModel(CouponModel::emptyCoupon());
    EXPECT_EQ(page->couponShowLabel->text(), "未使用");
    EXPECT_EQ(shown(), (std::vector<std::string>{"10.41", "3123", "10.41"}));

    // Pick-up through the delivery-method screen: no express terms.
    chooseAddress();
    driver->tapText("提货方式");
    ASSERT_EQ(topClass(), "YTExtractWayViewController");
    ASSERT_TRUE(driver->tapText("自取"));
    driver->advance(YTExtractWayViewController::kSlideSeconds);
    ASSERT_TRUE(driver->tapText("确定"));
    driver->advance(1);
    ASSERT_EQ(topClass(), "YTExtractGoldDetialViewController");
    EXPECT_EQ(page->selectAddressType, 0);
    page->tableView->setContentOffset({0, 0});
    settle();
    // The address chosen above does not count as a store, so the row asks again.
    EXPECT_TRUE(driver->findByText("请选择门店"));
    EXPECT_TRUE(driver->findByText("自提"));
    // The express's 23 yuan and 0.077 g are gone from all three sums.
    EXPECT_EQ(shown(), (std::vector<std::string>{"10.333", "3100", "10.333"}));
}

// Each refusal is provoked alone: first the address is missing with a price present, then the
// price with an address present.
TEST_F(OrderPageTest, RefusalsBeforeTheGate) {
    openOrder();
    ASSERT_TRUE(driver->tapText("下一步"));
    EXPECT_EQ(toastTexts().back(), "请选择配送地址");
    driver->advance(1.1);
    chooseAddress();
    page->nowPrice = "";
    // Writing nowPrice is a bare field change; choosing the empty coupon takes the page through
    // its recalculation with the blank price.
    page->selectCouponWithModel(CouponModel::emptyCoupon());
    ASSERT_TRUE(driver->tapText("下一步"));
    EXPECT_EQ(toastTexts().back(), "再好的软件没有网络也是不行的哦");
    // Neither tap got as far as asking the server about the trade password.
    EXPECT_TRUE(gatewayRequests("securitySettings/checkWhetherTradePassword").empty());
}

TEST_F(OrderPageTest, TheGateThenTheOrderBody) {
    openOrder();
    chooseAddress();
    useCurrentGold("2.5");
    ASSERT_TRUE(driver->tapText("下一步"));
    ASSERT_TRUE(driver->frontAlert());
    EXPECT_EQ(driver->frontAlert()->message(), "请输入交易密码");
    // A wrong password first: it must bring up the retry alert and send no order, which the single
    // body below confirms.
    ASSERT_TRUE(driver->typeInAlertField(0, "111111"));
    ASSERT_TRUE(driver->tapAlertButton("确定"));
    ASSERT_TRUE(driver->frontAlert());
    ASSERT_TRUE(driver->tapAlertButton("重新输入"));
    ASSERT_TRUE(driver->typeInAlertField(0, kTradePassword));
    ASSERT_TRUE(driver->tapAlertButton("确定"));
    const auto bodies = sentBodies("deal/regOrderNoBySn");
    ASSERT_EQ(bodies.size(), 1u);
    // The whole object is compared, so an added or missing key fails too. buyPrice is the
    // products' money without express, while netMoney includes it: 3100 + 23 − 2.5 × 300 = 2373.
    EXPECT_EQ(bodies[0], nlohmann::json({{"buyType", "3"},
                                         {"goldPrice", "300"},
                                         {"buyCastPriceType", "1"},
                                         {"buyPrice", "3100"},
                                         {"couponId", ""},
                                         {"activeGoldNum", "2.5"},
                                         {"takeType", "2"},
                                         {"addressId", "7"},
                                         {"amount", "2"},
                                         {"netMoney", "2373"},
                                         {"userip", UntitlyFile::deviceIPAdress()},
                                         {"productId", "1"},
                                         {"productname", "Quorvel--提金产品"},
                                         {"productdesc", "Quorvel--提金产品"}}));
}

// The key depends on whether the amount row has ever existed, not on whether the switch is on now.
TEST_F(OrderPageTest, ActiveGoldNumOnlyOnceTheAmountRowWasMade) {
    openOrder("1");
    chooseAddress();
    EXPECT_FALSE(page->orderBody().contains("activeGoldNum"));
    useCurrentGold("1");
    page->currentGoldSwitch->setOn(false);
    page->currentGoldSwitchIsChanged();
    // Switched off again, the key stays but is empty, and the 1 g typed no longer lowers the
    // money: 1550 + 1.5 + 20 = 1571.5.
    EXPECT_EQ(page->orderBody()["activeGoldNum"], "");
    EXPECT_EQ(page->orderBody()["netMoney"], "1571.5");
    // For pick-up the same addressId key carries the store's id, replacing address 7. extractType
    // is set by hand because the delivery method screen is not visited here.
    page->selectStoreWithModel({{"id", "105"}, {"name", "北京丰台店"}});
    page->extractType = 1;
    EXPECT_EQ(page->orderBody()["addressId"], "105");
    EXPECT_EQ(page->orderBody()["takeType"], "1");
}

} // namespace
