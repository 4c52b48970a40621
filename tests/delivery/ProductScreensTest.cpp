/*
 * Walks the product list, the product detail and its quantity popup against the simulator, up to
 * the order page. The list is fetched once and filtered locally by segment; a tap on a product
 * leads to the login or to the detail, which fetches the product and shows its price. Buying from
 * there depends on a loaded product, a known price and a bound card, and each of these is taken
 * away in some test to see what appears instead of the popup. The dimming view's tag serves as the
 * sign that the popup is up.
 */
#include "DeliveryFixture.h"

#include "delivery/GetGoldDetailModel.h"
#include "delivery/GetGoldDetialViewController.h"
#include "delivery/YTExtractGoldDetialViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/VisualEffectView.h"

namespace {

class ProductScreensTest : public DeliveryFixture {
protected:
    // Reads the list's filtered data, not its cells, so rows scrolled out of view count too. The
    // list must already be on the delivery tab's stack, because productList gives null otherwise.
    std::vector<std::string> rowNames() {
        std::vector<std::string> names;
        auto list = productList();
        for (const auto& entry : list->_teamArr)
            names.push_back(entry.value("name", ""));
        return names;
    }
    // The product has to belong to the segment now chosen, or its name is not there to tap.
    // Failures are EXPECTs because gtest's ASSERT cannot be used in a function that returns a
    // value; callers assert the pointer, which is null when another screen is on top.
    std::shared_ptr<GetGoldDetialViewController> openProduct(const std::string& name) {
        driver->selectTab("提金");
        EXPECT_TRUE(driver->tapText(name)) << driver->lastFailure();
        return top<GetGoldDetialViewController>();
    }
};

// Runs logged out: the list itself needs no customer.
TEST_F(ProductScreensTest, SegmentsFilterTheOneAnswerAndTheBarHasNoButton) {
    launch();
    driver->selectTab("提金");
    auto list = productList();
    ASSERT_TRUE(list);
    EXPECT_EQ(gatewayRequests("customer/getGoldList").size(), 1u);
    EXPECT_EQ(rowNames(),
              (std::vector<std::string>{"Quorvel 金条 5克", "Quorvel 金条 10克", "Quorvel 金条 20克",
                                        "Quorvel 金条 50克", "Quorvel 金条 100克"}));
    EXPECT_TRUE(driver->findByText("10克"));
    EXPECT_FALSE(list->navigationItem().rightBarButtonItem());

    // The request count is checked again after both segment taps, so a segment that fetched would
    // be caught there.
    ASSERT_TRUE(driver->tapText("其它"));
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"如意金元宝 20克", "平安金豆 1克", "足金转运珠 3克"}));
    ASSERT_TRUE(driver->tapText("文化金"));
    EXPECT_EQ(rowNames().size(), 4u);
    EXPECT_EQ(gatewayRequests("customer/getGoldList").size(), 1u); // a segment only filters

    // A refresh keeps the chosen kind.
    ASSERT_TRUE(driver->pullDown());
    EXPECT_EQ(gatewayRequests("customer/getGoldList").size(), 2u);
    // Index 1 is the segment tapped last; the four rows show that the new answer went through its
    // filter as well.
    EXPECT_EQ(list->_segCtr->selectedSegmentIndex(), 1);
    EXPECT_EQ(rowNames().size(), 4u);
}

TEST_F(ProductScreensTest, ALoggedOutTapOpensTheLogin) {
    launch();
    driver->selectTab("提金");
    ASSERT_TRUE(driver->tapText("Quorvel 金条 10克"));
    EXPECT_EQ(topClass(), "LoginViewController");
    // The login comes before the detail is opened, so nothing was asked about the product.
    EXPECT_TRUE(gatewayRequests("customer/getGoldDetail").empty());
}

TEST_F(ProductScreensTest, UnitPriceFromTheMarketPriceOrTheMakingChargePerGram) {
    // Set before the launch, so the detail is priced with 270.35 from the start.
    control("POST", "/control/price", {{"price", "270.35"}});
    launchLoggedIn({.bankCard = true});
    auto detail = openProduct("Quorvel 金条 10克"); // labour 8 yuan a gram, 10 g
    ASSERT_TRUE(detail);
    EXPECT_EQ(gatewayRequests("customer/getGoldDetail").back()["body"]["productId"], "2");
    EXPECT_EQ(detail->_priceLabel->text(), "金额：2783.5元"); // (270.35 + 8) × 10
    EXPECT_EQ(detail->_keZhongLab->text(), "克重：10克");
    EXPECT_EQ(driver->title(), "Quorvel 金条 10克");
    ASSERT_TRUE(driver->goBack());
    // The coin is listed under this segment, so it must be chosen before openProduct looks for the
    // name.
    ASSERT_TRUE(driver->tapText("文化金"));
    detail = openProduct("熊猫纪念金币 15克");
    ASSERT_TRUE(detail);
    // A product with a market price of its own is unaffected by the 270.35 set above.
    EXPECT_EQ(detail->_priceLabel->text(), "金额：16999元");

    // The rule itself: a third decimal rounds the price per gram up before the weight multiplies it.
    GetGoldDetailModel model;
    model.valuationType = 2;
    model.labour = "15";
    model.weight = "10";
    EXPECT_EQ(model.productPrice("270.35"), "2853.5");
    // 270.351 + 15 = 285.351 goes up to 285.36, times 10 is 2853.6; rounding after the
    // multiplication would give 2853.51.
    EXPECT_EQ(model.productPrice("270.351"), "2853.6");
    // A blank price gives the text NaN, not an exception or a zero that could pass for a real
    // price.
    EXPECT_EQ(model.productPrice(""), "NaN");
    // With this type labour and weight stay set but play no part, nor does the price passed in.
    model.valuationType = 1;
    model.marketPrice = "1999";
    EXPECT_EQ(model.productPrice("300"), "1999");
}

// The alert is raised twice to try both answers: cancelling stays on the detail, accepting opens
// the buy screen.
TEST_F(ProductScreensTest, BuyingWithoutACardLeadsToTheBuyScreen) {
    launchLoggedIn({.bankCard = false});
    auto detail = openProduct("Quorvel 金条 5克");
    ASSERT_TRUE(detail);
    ASSERT_TRUE(driver->tapText("购买"));
    auto alert = driver->frontAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "至少买一笔黄金后才能提金哦");
    ASSERT_TRUE(driver->tapAlertButton("取消"));
    EXPECT_EQ(topClass(), "GetGoldDetialViewController");
    ASSERT_TRUE(driver->tapText("购买"));
    ASSERT_TRUE(driver->tapAlertButton("现在就去买"));
    EXPECT_EQ(topClass(), "YTBuyGoldViewController");
}

// A customer with a bound card is never told to buy first, whichever tab they logged in from: the card
// is known from the main-page data the account tab fetches, and the detail asks for it when it has none.
TEST_F(ProductScreensTest, ABoundCardIsKnownWhicheverTabTheCustomerLoggedInFrom) {
    for (const std::string tab : {"提金", "我的"}) {
        SCOPED_TRACE(tab);
        // Session and simulator start over for each tab, so that the card learned in the first
        // round cannot help the second.
        freshStart();
        // The customer is only registered here; the login has to go through the screens, because
        // the tab it starts from is what is tested.
        control("POST", "/control/customers",
                {{"phone", kPhone},
                 {"realName", {{"name", kName}, {"idNumber", kIdNumber}}},
                 {"bankCard", {{"number", "6222021234567890123"}, {"bankName", "中国工商银行"}}}});
        launch();
        driver->selectTab(tab);
        // Each tab needs its own way to the login: a product on one, the coupons on the other.
        ASSERT_TRUE(driver->tapText(tab == "提金" ? "Quorvel 金条 5克" : "我的优惠券"))
            << driver->lastFailure();
        ASSERT_EQ(topClass(), "LoginViewController");
        ASSERT_TRUE(typeInto("请输入手机号", kPhone));
        ASSERT_TRUE(typeInto("请输入密码", "abc123"));
        ASSERT_TRUE(driver->tapText("登录")) << driver->lastFailure();
        ASSERT_TRUE(UserInfo::shared().m_isLogin);
        if (tab == "我的") {
            // The session keeps the last four digits of the card number. This is checked for the
            // account tab alone, as that tab fetches the data holding it.
            EXPECT_EQ(UserInfo::shared().bank_card, "0123");
        }

        auto detail = openProduct("Quorvel 金条 5克");
        ASSERT_TRUE(detail);
        ASSERT_TRUE(driver->tapText("购买"));
        // No alert means the card was known or fetched in time; the dimming view then confirms
        // that the popup opened.
        EXPECT_FALSE(driver->frontAlert());
        driver->advance(GetGoldDetialViewController::kSlideSeconds);
        EXPECT_TRUE(detail->view()->viewWithTag(GetGoldDetialViewController::kDimmingTag));
    }
}

TEST_F(ProductScreensTest, TheQuantityPopupCountsFromOneToAHundred) {
    launchLoggedIn({.bankCard = true});
    // The home tab loads the card into the session.
    auto detail = openProduct("Quorvel 金条 5克");
    ASSERT_TRUE(detail);
    ASSERT_TRUE(driver->tapText("购买"));
    driver->advance(GetGoldDetialViewController::kSlideSeconds);
    // The product shows blurred and darkened under the popup.
    auto dimming = std::dynamic_pointer_cast<ui::VisualEffectView>(
        detail->view()->viewWithTag(GetGoldDetialViewController::kDimmingTag));
    ASSERT_TRUE(dimming);
    EXPECT_EQ(dimming->style(), ui::BlurEffectStyle::Dark);
    EXPECT_EQ(dimming->frame(), detail->view()->bounds());
    ASSERT_TRUE(detail->_stepper);
    // At 1 the minus button can be tapped but changes nothing.
    ASSERT_TRUE(driver->tapStepper(0, false));
    EXPECT_EQ(detail->_numlabel->text(), "1");
    // Starting from 1, the 99th tap reaches 100 and the 100th must leave it there.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(driver->tapStepper(0, true)) << driver->lastFailure();
    EXPECT_EQ(detail->_numlabel->text(), "100");
    // One down and one up must land on 100 again, so the count did not run past its limit unseen.
    ASSERT_TRUE(driver->tapStepper(0, false));
    ASSERT_TRUE(driver->tapStepper(0, true));
    EXPECT_EQ(detail->_numlabel->text(), "100");

    // "取消" slides it away; the next "购买" starts again at 1.
    ASSERT_TRUE(driver->tapText("取消"));
    driver->advance(GetGoldDetialViewController::kSlideSeconds);
    // The view is removed once the slide ends, not merely moved out of sight, so the tag finds
    // nothing.
    EXPECT_FALSE(detail->view()->viewWithTag(GetGoldDetialViewController::kDimmingTag));
    ASSERT_TRUE(driver->tapText("购买"));
    driver->advance(GetGoldDetialViewController::kSlideSeconds);
    EXPECT_EQ(detail->_numlabel->text(), "1");
    ASSERT_TRUE(driver->tapStepper(0, true));
    ASSERT_TRUE(driver->tapText("确定"));
    driver->advance(GetGoldDetialViewController::kSlideSeconds);
    auto order = top<YTExtractGoldDetialViewController>();
    ASSERT_TRUE(order);
    // One tap on plus from the fresh 1: the 100 of the cancelled popup is not carried over.
    EXPECT_EQ(order->productNum, "2");
    EXPECT_EQ(order->goldDetailModel->gId, "1");
}

TEST_F(ProductScreensTest, BuyWaitsForTheProductAndForAPrice) {
    launchLoggedIn({.bankCard = true});
    // The detail request is answered with an error, leaving the screen without a product.
    fault({{"path", "customer/getGoldDetail"}, {"respCode", 9999}, {"respMsg", "系统繁忙"}});
    auto detail = openProduct("Quorvel 金条 5克");
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->_priceLabel->text(), "金额：0元");
    driver->advance(1.1); // the channel's toast
    ASSERT_TRUE(driver->tapText("购买"));
    // The customer has a card, so neither the alert nor the popup may come: the tap has no product
    // to act on.
    EXPECT_FALSE(driver->frontAlert());
    EXPECT_FALSE(detail->view()->viewWithTag(GetGoldDetialViewController::kDimmingTag));

    // Loaded without a price: the order could not be priced.
    ASSERT_TRUE(driver->goBack());
    // The price is blanked in the session before the detail is opened again, so this time the
    // product arrives but the NaN of its price is shown as dashes.
    UserInfo::shared().m_nowGoldPrice.set("");
    detail = openProduct("Quorvel 金条 5克");
    EXPECT_EQ(detail->_priceLabel->text(), "金额：— —元");
    ASSERT_TRUE(driver->tapText("购买"));
    // Unlike the missing product above, a missing price is answered with a notice, and the popup
    // still stays away.
    EXPECT_EQ(toastTexts().back(), "再好的软件没有网络也是不行的哦");
    EXPECT_FALSE(detail->view()->viewWithTag(GetGoldDetialViewController::kDimmingTag));
}

} // namespace
