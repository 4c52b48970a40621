#include "DeliveryFixture.h"

#include "delivery/BuyGoldDetailViewController.h"
#include "delivery/GetGoldDetailModel.h"
#include "delivery/GetGoldDetialViewController.h"
#include "delivery/YTExtractGoldDetialViewController.h"
#include "delivery/YTExtractWayViewController.h"

#include "core/UserInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "trading/PayWebViewController.h"

namespace {

// Whole delivery orders through the screens, from the product list to the payment page or the
// all-paid end, against the simulator at the price 300. Product 1 is 5 g with a making charge of 8 yuan
// a gram, freight 20 and insurance 1.5 a piece: a piece costs (300 + 8) × 5 = 1540 yuan, two pieces
// 3080 yuan or 10.266 g, their express 2 × 1.5 + 20 = 23 yuan or 0.077 g.
class DeliveryFlowTest : public DeliveryFixture {
protected:
    static constexpr const char* kAddress = "上海上海黄浦区南京东路100号";

    void launchCustomer(const std::string& goldActive) {
        control("POST", "/control/price", {{"price", "300"}});
        launchLoggedIn({.bankCard = true, .goldActive = goldActive});
    }
    std::string goldActive() { return customerRecord()["balances"].value("gold_active", ""); }

    // The product list, the detail, the quantity popup and its "确定": the order page.
    std::shared_ptr<YTExtractGoldDetialViewController> orderPieces(const std::string& product, int pieces) {
        driver->selectTab("提金");
        EXPECT_TRUE(driver->tapText(product)) << driver->lastFailure();
        EXPECT_TRUE(driver->tapText("购买")) << driver->lastFailure();
        driver->advance(GetGoldDetialViewController::kSlideSeconds);
        for (int i = 1; i < pieces; ++i)
            EXPECT_TRUE(driver->tapStepper(0, true)) << driver->lastFailure();
        EXPECT_TRUE(driver->tapText("确定")) << driver->lastFailure();
        driver->advance(GetGoldDetialViewController::kSlideSeconds);
        return top<YTExtractGoldDetialViewController>();
    }
    // In the address picker: a new address through the form, then that address picked.
    void addAndPickAddress() {
        ASSERT_EQ(topClass(), "AddressViewController");
        ASSERT_TRUE(driver->tapText("新增"));
        ASSERT_TRUE(typeInto("请输入收货人姓名", "李小华"));
        ASSERT_TRUE(typeInto("请输入收货人手机号码", "13900139000"));
        ASSERT_TRUE(typeInto("请输入真实的身份证号", "320102198808081237"));
        ASSERT_TRUE(typeInto("请输入邮编", "200001"));
        ASSERT_TRUE(driver->type(driver->findInput(4), "上海"));
        ASSERT_TRUE(driver->type(driver->findInput(5), "上海"));
        ASSERT_TRUE(typeInto("详细地址", "黄浦区南京东路100号"));
        ASSERT_TRUE(driver->tapText("保存"));
        EXPECT_EQ(toastTexts().back(), "新增地址成功");
        driver->advance(1.1);
        ASSERT_TRUE(driver->tapText(kAddress)) << driver->lastFailure();
    }
    // The delivery method screen's "自取", then a store of the picker.
    void pickUpAt(const std::string& store) {
        ASSERT_TRUE(driver->tapText("提货方式"));
        ASSERT_TRUE(driver->tapText("自取"));
        driver->advance(YTExtractWayViewController::kSlideSeconds);
        ASSERT_TRUE(driver->tapText("确定"));
        driver->advance(1);
        ASSERT_TRUE(driver->tapText("请选择门店"));
        ASSERT_EQ(topClass(), "StoreGoldViewControllerForGetGold");
        ASSERT_TRUE(driver->tapText(store)) << driver->lastFailure();
        ASSERT_EQ(topClass(), "YTExtractGoldDetialViewController");
    }
    void useCurrentGold(const std::shared_ptr<YTExtractGoldDetialViewController>& page,
                        const std::string& grams) {
        ASSERT_TRUE(driver->toggleSwitch(0)) << driver->lastFailure();
        ASSERT_TRUE(page->currentGoldSwitchIsON);
        ASSERT_TRUE(driver->type(page->inputMaxUseGoldTextField, grams));
    }
    // The button, then the trade password in its alert.
    void submitWithPassword(const std::string& button) {
        ASSERT_TRUE(driver->tapText(button)) << driver->lastFailure();
        ASSERT_TRUE(driver->frontAlert());
        EXPECT_EQ(driver->frontAlert()->message(), "请输入交易密码");
        ASSERT_TRUE(driver->typeInAlertField(0, kTradePassword));
        ASSERT_TRUE(driver->tapAlertButton("确定"));
    }
    void expectBackOnTheProductList() {
        EXPECT_EQ(driver->frontNavigation()->viewControllers().size(), 1u);
        EXPECT_EQ(topClass(), "GetGoldViewController");
    }
};

TEST_F(DeliveryFlowTest, ExpressPaidInThePaymentPageShowsInTheOrders) {
    launchCustomer("12.5");
    auto page = orderPieces("Quorvel 金条 5克", 2);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->productNum, "2");
    EXPECT_TRUE(driver->findByText("1540元X2"));
    EXPECT_TRUE(driver->findByText("3080元(折合10.266克)"));
    ASSERT_TRUE(driver->tapText("请选择收货地址"));
    addAndPickAddress();
    ASSERT_EQ(topClass(), "YTExtractGoldDetialViewController");
    EXPECT_TRUE(driver->findByText("李小华"));

    // 5 g of current gold: 10.343 − 5 g and 3103 − 1500 yuan left.
    useCurrentGold(page, "5");
    EXPECT_EQ(page->netGramLabel->text(), "5.343");
    EXPECT_EQ(page->netMoneyLabel->text(), "1603");
    submitWithPassword("下一步");
    ASSERT_EQ(sentBodies("deal/regOrderNoBySn").size(), 1u);
    EXPECT_EQ(sentBodies("deal/regOrderNoBySn")[0]["netMoney"], "1603");
    auto payment = top<PayWebViewController>();
    ASSERT_TRUE(payment);
    EXPECT_EQ(driver->title(), "提金支付");
    EXPECT_TRUE(driver->pageShows("1603")) << "the page asks for the money due";

    std::size_t toasts = toastTexts().size();
    ASSERT_TRUE(driver->tapLink("支付")) << driver->lastFailure();
    ASSERT_EQ(toastTexts().size(), toasts + 1);
    EXPECT_EQ(toastTexts().back(), "支付成功");
    expectBackOnTheProductList();
    EXPECT_EQ(goldActive(), "7.5");
    driver->advance(1.5);

    // "提金订单": the products and their express, then the detail's grams and payments.
    driver->selectTab("我的");
    ASSERT_TRUE(driver->tapText("提金订单"));
    ASSERT_EQ(topClass(), "OrderViewController");
    EXPECT_TRUE(driver->findByText("3103.00"));
    EXPECT_TRUE(driver->findByText("订单已支付"));
    ASSERT_TRUE(driver->tapText("Quorvel 金条 5克"));
    ASSERT_EQ(topClass(), "OrderDetailViewController");
    for (const char* shown : {"*2", "总克数:10.343g", "使用活期金:5g", "付款:1603元", "收货人: 李小华",
                              "收货地址: 上海上海黄浦区南京东路100号"})
        EXPECT_TRUE(driver->findByText(shown)) << shown;
}

// With enough current gold the customer types the whole maximum: nothing is left to pay, the order is
// complete at registration, and the balance falls by the grams that cover the money the gold pays,
// rounded up (the form's grams are rounded down): 3103 yuan by express, 10.344 g for the form's 10.343;
// 3080 yuan for pick-up, 10.267 g for 10.266.
TEST_F(DeliveryFlowTest, AllPaidInCurrentGoldEndsWithoutThePaymentPage) {
    struct Case {
        bool express;
        const char* grams;
        const char* balanceAfter;
    };
    for (const Case c : {Case{true, "10.343", "39.656"}, Case{false, "10.266", "29.389"}}) {
        SCOPED_TRACE(c.express ? "express" : "pick-up");
        if (c.express) launchCustomer("50");
        auto page = orderPieces("Quorvel 金条 5克", 2);
        ASSERT_TRUE(page);
        if (c.express) {
            ASSERT_TRUE(driver->tapText("请选择收货地址"));
            addAndPickAddress();
        } else {
            pickUpAt("北京东城店");
        }
        useCurrentGold(page, "50");
        EXPECT_EQ(page->inputMaxUseGoldTextField->text(), c.grams);
        EXPECT_EQ(page->netGramLabel->text(), "0");
        EXPECT_EQ(page->netMoneyLabel->text(), "0");
        const std::size_t toasts = toastTexts().size();
        submitWithPassword("下一步");
        ASSERT_EQ(toastTexts().size(), toasts + 1);
        EXPECT_EQ(toastTexts().back(), "购买成功");
        driver->advance(1.1);
        expectBackOnTheProductList();
        EXPECT_TRUE(driver->findByClass("PayWebViewController").empty());
        EXPECT_EQ(sentBodies("deal/regOrderNoBySn").back()["activeGoldNum"], c.grams);
        EXPECT_EQ(sentBodies("deal/regOrderNoBySn").back()["netMoney"], "0");
        EXPECT_EQ(goldActive(), c.balanceAfter);
    }
}

// The older one-piece form, opened on the delivery tab with product 1: the piece in grams at 300 is
// 5 g + 40 ÷ 300 up 3 (0.134 g) + freight 0.067 g + insurance 0.005 g = 5.206 g, 1561.80 yuan.
class OlderDeliveryFormTest : public DeliveryFlowTest {
protected:
    std::shared_ptr<BuyGoldDetailViewController> form;

    void openForm() {
        form = ui::make<BuyGoldDetailViewController>();
        form->goldDetailModel = GetGoldDetailModel::initWithDic({{"id", "1"},
                                                                 {"name", "Quorvel 金条 5克"},
                                                                 {"weight", "5"},
                                                                 {"labour", "8"},
                                                                 {"carriage", "20"},
                                                                 {"insureance", "1.5"},
                                                                 {"valuationType", 2}});
        pushOnDeliveryTab(form);
    }
};

TEST_F(OlderDeliveryFormTest, ExpressWithCurrentGoldPaidInThePaymentPage) {
    launchCustomer("12.5");
    openForm();
    for (const char* shown : {"5g", "0.134g", "0.067g", "0.005g", "*1", "5.206g", "需支付1561.80元"})
        EXPECT_TRUE(driver->findByText(shown)) << shown;
    ASSERT_TRUE(driver->tapText("请选择地址"));
    addAndPickAddress();
    ASSERT_EQ(topClass(), "BuyGoldDetailViewController");
    EXPECT_TRUE(driver->findContainingText(kAddress));

    ASSERT_TRUE(driver->type(form->_huoQiTF, "2"));
    EXPECT_TRUE(driver->findByText("需支付961.80元")); // (5.206 − 2) × 300
    submitWithPassword("需支付961.80元");
    const auto bodies = sentBodies("deal/regOrderNoBySn");
    ASSERT_EQ(bodies.size(), 1u);
    for (const auto& [key, value] : {std::pair{"goldNum", "5.206"},
                                     {"money", "961.80"},
                                     {"activeGoldNum", "2"},
                                     {"takeType", "2"},
                                     {"amount", "1"},
                                     {"cont", "labour:0.134,carrige:0.067,insureance:0.005"}})
        EXPECT_EQ(bodies[0][key], value) << key;
    ASSERT_TRUE(top<PayWebViewController>()) << topClass();
    EXPECT_EQ(driver->title(), "提金支付");
    ASSERT_TRUE(driver->tapLink("支付")) << driver->lastFailure();
    EXPECT_EQ(toastTexts().back(), "支付成功");
    EXPECT_EQ(goldActive(), "10.5");
    EXPECT_EQ(control("GET", std::string("/control/orders?phone=") + kPhone)["orders"][0]["state"], "PAID");
}

TEST_F(OlderDeliveryFormTest, RefusalsOfTheForm) {
    launchCustomer("3");
    openForm();
    ASSERT_TRUE(driver->tapText("需支付1561.80元"));
    EXPECT_EQ(toastTexts().back(), "请选择配送地址");
    driver->advance(1.1);
    ASSERT_TRUE(driver->tapText("自提"));
    EXPECT_TRUE(driver->findByText("0g")); // no freight nor insurance
    EXPECT_TRUE(driver->findByText("5.134g"));
    ASSERT_TRUE(driver->tapText("需支付1540.20元"));
    EXPECT_EQ(toastTexts().back(), "请选择自提门店");
    driver->advance(1.1);

    // More than the balance is cut to the balance; nothing of it appears as typed.
    ASSERT_TRUE(driver->type(form->_huoQiTF, "4"));
    EXPECT_EQ(form->_huoQiTF->text(), "3.000");
    EXPECT_TRUE(driver->findByText("需支付640.20元")); // (5.134 − 3) × 300
    EXPECT_TRUE(sentBodies("securitySettings/checkWhetherTradePassword").empty());

    // Without current gold every keystroke is refused with its notice.
    UserInfo::shared().m_gold_active = std::string("0");
    form->_huoQiTF->setText("");
    driver->type(form->_huoQiTF, "1");
    EXPECT_EQ(toastTexts().back(), "当前暂无可用活期金");
    EXPECT_EQ(form->_huoQiTF->text(), "");
}

} // namespace
