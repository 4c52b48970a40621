#include "tests/trading/TradingFixture.h"

#include "core/AppNotifications.h"
#include "core/UserInfo.h"
#include "core/YTDecimalObject.h"
#include "trading/OrderRegistration.h"
#include "trading/PayWebViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/TextContext.h"
#include "platform/render/WebPageLayout.h"
#include "platform/ui/DeviceProfile.h"

namespace {

// Order screens that lead to the payment page.
class PaymentScreens : public TradingFixture {
protected:
    // A stand-in order screen on the home tab, showing the navigation bar as the order screens do.
    std::shared_ptr<BaseViewController> openOrderScreen() {
        auto screen = openOnHome(ui::make<BaseViewController>());
        homeNavigation()->setNavigationBarHidden(false, false);
        settle();
        return screen;
    }
    // Buys by weight from the home tab's buy screen up to the payment page.
    void orderGrams(const std::string& grams) {
        driver->selectTab(0);
        ASSERT_TRUE(driver->tapText("购买")) << driver->lastFailure();
        ASSERT_EQ(topClass(), "YTBuyGoldViewController");
        ASSERT_TRUE(driver->type(driver->findByPlaceholder("请输入购买克数"), grams));
        ASSERT_TRUE(driver->tapText("下一步")) << driver->lastFailure();
        ASSERT_EQ(topClass(), "PayWebViewController");
    }
};

class PaymentPage : public PaymentScreens {
protected:
    int homeDataPosts = 0;
    std::shared_ptr<void> observation;

    void SetUp() override {
        PaymentScreens::SetUp();
        launchTrading({.bankCard = true});
        observation = foundation::Environment::current().notificationCenter->addObserver(
            AppNotifications::kGetHomeData, [this](const foundation::Notification&) { ++homeDataPosts; });
    }
    // The payment page pushed over a stand-in order screen on the home tab.
    std::shared_ptr<PayWebViewController> openPayment(const std::string& url) {
        openOrderScreen();
        auto page = ui::make<PayWebViewController>();
        page->m_url = url;
        homeNavigation()->pushViewController(page, false);
        settle();
        return page;
    }
};

TEST_F(PaymentPage, AnAddressWithTheEndMarkerEndsThePaymentAtOnce) {
    for (const std::string tail : {"/pay/END_URL_FLAG", "/pay?next=END_URL_FLAG", "/pay#END_URL_FLAG"}) {
        SCOPED_TRACE(tail);
        homeDataPosts = 0;
        std::size_t toasts = toastTexts().size();
        openPayment(server->baseURL() + tail);
        EXPECT_EQ(homeDataPosts, 1);
        EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u);
        ASSERT_EQ(toastTexts().size(), toasts + 1);
        EXPECT_EQ(toastTexts().back(), "支付成功");
        waitOutToasts();
    }
}

TEST_F(PaymentPage, OnlyWebAddressesAreLoadedAndTheBackButtonSaysNothing) {
    std::size_t toasts = toastTexts().size();
    auto page = openPayment("file:///etc/passwd?END_URL_FLAG");
    EXPECT_EQ(homeDataPosts, 0);
    EXPECT_EQ(driver->topController(), page);
    ASSERT_TRUE(driver->goBack()) << driver->lastFailure();
    EXPECT_EQ(topClass(), "BaseViewController");
    EXPECT_EQ(toastTexts().size(), toasts);
}

TEST_F(PaymentPage, ARegistrationWithoutAnAddressIsACompletedPurchase) {
    for (const nlohmann::json& body :
         {nlohmann::json::object(), nlohmann::json{{"url", ""}}, nlohmann::json{{"url", nullptr}}}) {
        SCOPED_TRACE(body.dump());
        auto screen = openOrderScreen();
        OrderRegistration::orderRegistered(*screen, body, "");
        settle();
        EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u);
        EXPECT_EQ(toastTexts().back(), "购买成功");
        waitOutToasts();
    }
    auto screen = openOrderScreen();
    OrderRegistration::orderRegistered(*screen, {{"url", server->baseURL() + "/pay"}}, "提金支付");
    settle();
    EXPECT_EQ(topClass(), "PayWebViewController");
    EXPECT_EQ(driver->title(), "提金支付");
}

} // namespace

namespace {

class PaymentFlow : public PaymentPage {
protected:
    std::string goldActive() { return customerRecord()["balances"].value("gold_active", ""); }
};

TEST_F(PaymentFlow, PayingCreditsTheGramsAndReturnsToTheRoot) {
    const std::string before = goldActive();
    orderGrams("1.5");
    const int postsBeforePaying = homeDataPosts;
    EXPECT_GE(postsBeforePaying, 1);
    std::size_t toasts = toastTexts().size();
    ASSERT_TRUE(driver->tapLink("支付")) << driver->lastFailure();
    // The link and the redirect to the end marker each announce their load.
    EXPECT_GE(homeDataPosts, postsBeforePaying + 2);
    EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u);
    ASSERT_EQ(toastTexts().size(), toasts + 1);
    EXPECT_EQ(toastTexts().back(), "支付成功");
    EXPECT_EQ(goldActive(), YTDecimalObject::addWithFirstString(before, "1.5", 0, 4));
    // The home tab reads the new balance when it shows again.
    waitOutToasts();
    EXPECT_TRUE(driver->findContainingText(UserInfo::shared().gold_all.value_or("?")));
}

// The simulator's payment page shows as a cashier: its title, the money due large, the order's
// lines, and "支付" and "取消" as two buttons wide across the page, a tap anywhere on a button
// following its link.
TEST_F(PaymentFlow, ThePageIsACashierWithTheAmountLargeAndTwoButtons) {
    orderGrams("1.5");
    auto page = std::static_pointer_cast<PayWebViewController>(driver->topController());
    const double width = page->m_web->scrollView()->bounds().width();
    render::TextContext text;
    render::WebPageLayout layout(page->m_web->document(), width, text.get());
    bool titled = false, lines = false;
    std::string largeAmount, due;
    for (const auto& placed : layout.blocks()) {
        const std::string& shown = placed.block->text.text();
        titled = titled || shown == "订单支付";
        if (shown.starts_with("¥") && placed.block->font.pointSize() >= 30) largeAmount = shown.substr(2);
        if (placed.block->cells.size() != 2) continue;
        lines = lines || shown.starts_with("购买克重");
        if (shown.starts_with("应付金额 ")) due = shown.substr(std::string("应付金额 ").size());
    }
    EXPECT_TRUE(titled);
    EXPECT_TRUE(lines);
    EXPECT_EQ(largeAmount + " 元", due) << "the money due, large";
    for (const char* name : {"支付", "取消"}) {
        SCOPED_TRACE(name);
        const auto& links = page->m_web->links();
        auto plain =
            std::find_if(links.begin(), links.end(), [&](const auto& link) { return link.text == name; });
        ASSERT_NE(plain, links.end());
        auto button = std::find_if(layout.boxes().begin(), layout.boxes().end(),
                                   [&](const auto& box) { return box.box->href == plain->href; });
        ASSERT_NE(button, layout.boxes().end()) << "a button";
        EXPECT_GT(button->frame.width(), width * 0.8);
        EXPECT_EQ(layout.linkAt({button->frame.minX() + 8, button->frame.midY()}), plain->href);
    }
}

// An unpaid order is no option on the price: when the price has risen since the order, "支付" pays
// nothing; the page says plainly that the price has changed and the order is closed, and stays.
TEST_F(PaymentFlow, PayingAfterARiseClosesTheOrderAndSaysThePriceChanged) {
    const std::string before = goldActive();
    orderGrams("1.5");
    control("POST", "/control/price", {{"price", "300"}});
    std::size_t toasts = toastTexts().size();
    ASSERT_TRUE(driver->tapLink("支付")) << driver->lastFailure();
    EXPECT_EQ(topClass(), "PayWebViewController");
    EXPECT_TRUE(driver->pageShows("金价已变动，订单已关闭，请返回重新下单"));
    EXPECT_FALSE(driver->pageShows("支付成功"));
    EXPECT_EQ(toastTexts().size(), toasts);
    EXPECT_EQ(goldActive(), before);
    const nlohmann::json orders = control("GET", std::string("/control/orders?phone=") + kPhone)["orders"];
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["state"], "CANCELLED");
}

TEST_F(PaymentFlow, CancellingPaysNothingAndSaysNothing) {
    const std::string before = goldActive();
    orderGrams("2");
    std::size_t toasts = toastTexts().size();
    ASSERT_TRUE(driver->tapLink("取消")) << driver->lastFailure();
    EXPECT_EQ(topClass(), "PayWebViewController");
    EXPECT_EQ(toastTexts().size(), toasts);
    EXPECT_EQ(goldActive(), before);
}

} // namespace

namespace {

class PaymentOnEveryPhone : public PaymentScreens {
protected:
    std::shared_ptr<PayWebViewController> payment() { return top<PayWebViewController>(); }
};

// On every phone, the smallest too, the order number stays whole on one line and "支付" is in sight
// without scrolling.
TEST_F(PaymentOnEveryPhone, TheOrderNumberIsWholeAndPayingIsInSight) {
    for (const std::string& phone : ui::DeviceProfile::names()) {
        SCOPED_TRACE(phone);
        device = phone;
        freshStart();
        launchTrading({.bankCard = true});
        orderGrams("1.5");
        auto page = payment();
        ASSERT_TRUE(page);
        const ui::Rect shown = page->m_web->scrollView()->bounds();
        render::TextContext text;
        render::WebPageLayout layout(page->m_web->document(), shown.width(), text.get());
        const auto row = std::find_if(layout.blocks().begin(), layout.blocks().end(), [](const auto& placed) {
            return placed.block->text.text().starts_with("订单号 ");
        });
        ASSERT_NE(row, layout.blocks().end());
        ASSERT_EQ(row->texts.size(), 2u);
        EXPECT_EQ(row->texts[1].text->lineCount(), 1) << "the order number on one line";
        const auto& links = page->m_web->links();
        auto pay =
            std::find_if(links.begin(), links.end(), [](const auto& link) { return link.text == "支付"; });
        ASSERT_NE(pay, links.end());
        auto button = std::find_if(layout.boxes().begin(), layout.boxes().end(),
                                   [&](const auto& box) { return box.box->href == pay->href; });
        ASSERT_NE(button, layout.boxes().end());
        EXPECT_LE(button->frame.maxY(), shown.maxY()) << "the page shows " << shown.height() << " points";
    }
}

// The page sets no title of its own: the buy forms' payment page has an empty bar, the delivery
// order's keeps "提金支付", before and after the cashier's pages load one after another.
TEST_F(PaymentOnEveryPhone, TheBarShowsTheOpenersTitleOrNone) {
    launchTrading({.bankCard = true});
    for (const char* opener : {"", "提金支付"}) {
        SCOPED_TRACE(opener);
        orderGrams("1");
        EXPECT_EQ(driver->title(), "") << "the buy screen names no page";
        const std::string address = payment()->m_url;
        auto screen = openOrderScreen();
        OrderRegistration::orderRegistered(*screen, {{"url", address}}, opener);
        settle();
        ASSERT_TRUE(payment());
        EXPECT_EQ(driver->title(), opener);
        ASSERT_TRUE(driver->tapLink("取消")) << driver->lastFailure();
        ASSERT_TRUE(driver->pageShows("订单已取消"));
        EXPECT_EQ(driver->title(), opener);
        homeNavigation()->popToRootViewController(false);
        settle();
    }
}

} // namespace
