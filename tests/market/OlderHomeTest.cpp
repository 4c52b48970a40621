/*
 * Tests the older home screen: a table of fixed-term products below a header with balances, entry
 * buttons and a looping banner. The fixture pushes app->m_mainCtr on the account tab, and the
 * tests act on that controller, its table and its LoopScrollView, then check labels, toasts,
 * alerts, pushed screens and request counts. fault() replaces an answer and has to be called just
 * before the load it is meant for, because other tabs ask at some of the same paths and would use
 * it up. Timers follow the driver's time, so advance() is what turns the banner's pages.
 */
#include "market/ViewController.h"
#include "tests/market/MarketScreens.h"

#include "core/AppNotifications.h"
#include "market/FixedTermProductCell.h"
#include "market/LoopScrollView.h"
#include "market/PriceTitleView.h"
#include "promotions/InviteFriendsViewController.h"
#include "trading/SellGoldViewController.h"
#include "trading/YTBuyRegularGoldViewController.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"

namespace {

using nlohmann::json;
constexpr const char* kProducts = "customer/getSolidGoldList";
// The home and account tabs ask at this path too, so its count covers more than this screen; the
// same holds for the strip's path and the home tab.
constexpr const char* kOlderHomeMainPage = "customer/getMainPageData";
constexpr const char* kOlderHomeStrip = "carouselFigure/findCarouselFigure";

class OlderHome : public MarketScreens {
protected:
    // Shows the older home screen, which no tab does, on the account tab.
    std::shared_ptr<ViewController> showOlderHome() {
        driver->selectTab("我的");
        auto screen = app->m_mainCtr;
        screen->hidesBottomBarWhenPushed = true;
        // The push goes round the driver, so settle() has to run the loads that showing the screen
        // starts.
        app->m_mineCtr->navigationController()->pushViewController(screen, false);
        settle();
        return screen;
    }
    // An entry button of the screen's upper page (the banner's pictures carry tags from 1000 as well).
    static std::shared_ptr<ui::View> entryButton(const ViewController& screen, int tag) {
        // A lambda cannot call itself by name, so the recursion goes through a std::function
        // captured by reference. The search is depth first, starts at the table's header and gives
        // nullptr when no button has the tag.
        std::function<std::shared_ptr<ui::View>(const std::shared_ptr<ui::View>&)> find =
            [&](const std::shared_ptr<ui::View>& view) -> std::shared_ptr<ui::View> {
            if (view->tag() == tag && std::dynamic_pointer_cast<ui::Button>(view)) return view;
            for (const auto& child : view->subviews())
                if (auto found = find(child)) return found;
            return nullptr;
        };
        return find(screen.m_tableView->tableHeaderView());
    }
    // Posts the notification directly, without the page that normally sends it, and settles so
    // that any request it causes is logged on return.
    void postHomeData() {
        foundation::Environment::current().notificationCenter->post(AppNotifications::kGetHomeData);
        settle();
    }
};

TEST_F(OlderHome, WhileNothingShowsItItLoadsNothingAndSendsNothing) {
    // With a customer logged in, the screen's silence cannot be put down to a missing session.
    storeLoggedInCustomer();
    launch();
    // Leaving the home tab and coming back shows it a second time, which accounts for the two
    // main-page requests below; the strip is fetched only once.
    driver->selectTab("资讯");
    driver->selectTab("首页");
    postHomeData(); // the payment page's notification
    // A minute would cover six rounds of the 10-second day timer and 24 turns of the banner, had
    // either been started.
    driver->advance(60);
    ASSERT_TRUE(app->m_mainCtr);
    EXPECT_FALSE(app->m_mainCtr->isViewLoaded());
    EXPECT_FALSE(app->m_mainCtr->dateTimer());
    EXPECT_EQ(count(kProducts), 0u);
    EXPECT_EQ(count(kOlderHomeStrip), 1u);    // the home tab's own strip
    EXPECT_EQ(count(kOlderHomeMainPage), 2u); // the home tab, shown twice
}

TEST_F(OlderHome, ShownItFetchesProductsBalancesAndBannerAndKeepsTheDay) {
    storeLoggedInCustomer();
    control("POST", "/control/customers", {{"phone", "13900000001"}}); // nothing to do with the fixture
    launch();
    driver->selectTab("我的"); // the account tab fetches its own main-page data first
    fault({{"path", kOlderHomeMainPage},
           {"body",
            {{"price", "958.6"},
             {"gold_all", "17.34567"},
             {"gold_active", "12.3456"},
             {"profit_yes", "0.00125"},
             {"gold_active_profit", "0.035"},
             {"coupon_id", "C9"}}}});
    auto screen = showOlderHome();
    ASSERT_TRUE(screen->isViewLoaded());
    EXPECT_TRUE(screen->titleView->showsPriceLabel());
    EXPECT_TRUE(screen->noLoginView->isHidden());
    EXPECT_EQ(screen->pricelabel->text(), "0.0012");
    // The figures are cut after four decimals: 17.34567 reads 17.3456, where rounding would give
    // 17.3457.
    EXPECT_EQ(screen->totalpricelabel->text(), "17.3456");
    // applyShared() leaves the coupon alone, so finding C9 here shows that this screen applies
    // more than the shared part of the answer.
    EXPECT_EQ(UserInfo::shared().coupon_id, "C9");
    // The simulator's three fixed-term products.
    ASSERT_EQ(screen->m_producetList.size(), 3u);
    EXPECT_EQ(screen->m_tableView->numberOfRows(0), 3);

    // The day of the month, kept current every 10 seconds.
    const std::string today = foundation::DateFormatter("dd").stringFromDate(driver->now());
    EXPECT_EQ(screen->_dateLabel->text(), today);
    ASSERT_TRUE(screen->dateTimer());
    EXPECT_EQ(screen->dateTimer()->interval(), 10);
    EXPECT_TRUE(screen->dateTimer()->repeats());

    // The payment page's notification and a pull fetch the products again; the pull ends with them.
    std::size_t products = count(kProducts);
    postHomeData();
    EXPECT_EQ(count(kProducts), products + 1);
    ASSERT_TRUE(driver->pullDown());
    settle();
    EXPECT_EQ(count(kProducts), products + 2);
    EXPECT_FALSE(screen->header_->isRefreshing());

    // A total of zero reads "0克".
    fault({{"path", kOlderHomeMainPage},
           {"body", {{"price", "958.6"}, {"gold_all", "0.00"}, {"profit_yes", "0"}}}});
    // This call leads to a main-page request too, which is how the answer set above reaches the
    // two labels.
    screen->getProductData();
    settle();
    // Only a total of zero is written with its unit; the 17.3456 above stands without it, and so
    // does a zero in the other label.
    EXPECT_EQ(screen->totalpricelabel->text(), "0克");
    EXPECT_EQ(screen->pricelabel->text(), "0");

    // The day button opens the account tab.
    driver->selectTab("首页");
    screen->rightbtnPressed();
    EXPECT_EQ(driver->selectedTab(), 3);
}

TEST_F(OlderHome, TheEntriesCheckPriceSessionAndCard) {
    struct Case {
        const char* name;
        bool bankCard;
        int tag;
        const char* opens;
        // Whether a question comes first and has to be answered before the screen opens.
        bool alert;
    };
    const Case cases[] = {
        {"buy", false, ViewController::kBuyTag, "YTBuyGoldViewController", false},
        {"sell with a card", true, ViewController::kSellTag, "SellGoldViewController", false},
        {"sell without a card asks first", false, ViewController::kSellTag, "YTBuyGoldViewController", true},
        {"red packets", false, ViewController::kRedPacketTag, "RedPacketViewController", false},
        {"invitations", false, ViewController::kInviteTag, "InviteFriendsViewController", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The reset comes before the customer is added, because it takes the simulator back to its
        // base state. Without it a card bound in one round would still be there in the next.
        control("POST", "/control/reset", {{"fixture", "base"}});
        json seed{{"phone", "13800138000"}, {"login", true}};
        // The key is added only for a customer with a card; leaving it out is what makes the sell
        // entry ask first.
        if (c.bankCard) seed["bankCard"] = {{"number", "6222021234567890123"}, {"bankName", "中国工商银行"}};
        control("POST", "/control/customers", seed);
        storeLoggedInCustomer();
        launch();
        auto screen = showOlderHome();
        ASSERT_TRUE(driver->tap(entryButton(*screen, c.tag)));
        if (c.alert) {
            auto alert = driver->frontAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title(), "提示");
            EXPECT_EQ(alert->message(), "至少买一笔黄金后才能卖金哦");
            EXPECT_EQ(alert->tag(), ViewController::kSellAlertTag);
            // The purchase screen opens only through this answer, so the class is checked after
            // it.
            ASSERT_TRUE(driver->tapAlertButton("现在就去买"));
        }
        EXPECT_EQ(topClass(), c.opens);
        if (auto sell = top<SellGoldViewController>()) {
            EXPECT_EQ(sell->m_dic, screen->m_MyGolddic);
            // Two null values would compare equal, so the line above would pass even if the sell
            // form had been given nothing.
            EXPECT_FALSE(sell->m_dic.is_null());
        }
        if (auto invite = top<InviteFriendsViewController>()) {
            EXPECT_EQ(invite->m_type, "1");
            EXPECT_EQ(invite->m_id, UserInfo::shared().coupon_id);
        }
    }

    // Logged out the entries and the balances open the login screen; without a price, the toast.
    restart();
    // Stored between the restart and the launch, so that the application starts logged out.
    driver->userDefaults().setBool(false, "isLogin");
    launch();
    auto screen = showOlderHome();
    EXPECT_FALSE(screen->noLoginView->isHidden());
    ASSERT_TRUE(driver->tap(entryButton(*screen, ViewController::kSellTag)));
    EXPECT_EQ(topClass(), "LoginViewController");
    driver->goBack();
    settle();
    // Emptied only after settle(), since a main-page answer arriving later would write the price
    // back. The customer is still logged out here, yet the toast is expected: the buy entry looks
    // at the price before the session.
    UserInfo::shared().m_nowGoldPrice = "";
    ASSERT_TRUE(driver->tap(entryButton(*screen, ViewController::kBuyTag)));
    EXPECT_EQ(toastTexts().back(), "再好的软件没有网络也是不行的哦");
}

TEST_F(OlderHome, AProductRowOpensThePurchaseFormUnlessItIsFullOrOnceOnly) {
    storeLoggedInCustomer();
    launch();
    // The first product is sold out: 100.000 of 100, equal as numbers though not as texts. The
    // second has 5000 - 4120.25 = 879.75 left and is refused by ifCanBuy alone. The third mixes
    // numbers and texts and has 10000 - 3250.5 = 6749.5 left.
    json list = json::array({
        {{"id", "FULL"},
         {"name", "满额产品"},
         {"rate", "4.5"},
         {"time", "30"},
         {"maxnum", "100"},
         {"salednum", "100.000"},
         {"available", "0"},
         {"ifCanBuy", "true"}},
        {{"id", "ONCE"},
         {"name", "新手专享 7天"},
         {"rate", "8.8"},
         {"time", "7"},
         {"maxnum", "5000"},
         {"salednum", "4120.25"},
         {"available", "879.75"},
         {"ifCanBuy", "false"}},
        {{"id", "T30"},
         {"name", "定期金 30天"},
         {"rate", "4.5"},
         {"time", "30"},
         {"maxnum", 10000},
         {"salednum", 3250.5},
         {"available", "6749.500"},
         {"ifCanBuy", "true"}},
    });
    fault({{"path", kProducts}, {"body", {{"list", list}}}});
    auto screen = showOlderHome();
    ASSERT_EQ(screen->m_producetList.size(), 3u);

    // The row is brought into view first, so that there is a cell to read.
    screen->m_tableView->scrollToRow({0, 2}, ui::TableViewScrollPosition::Bottom, false);
    settle();
    auto third = std::dynamic_pointer_cast<FixedTermProductCell>(screen->m_tableView->cellForRow({0, 2}));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->nameLabel->text(), "定期金 30天");
    EXPECT_EQ(third->rateLabel->text(), "4.5％");
    EXPECT_EQ(third->termLabel->text(), "30天");
    EXPECT_EQ(third->remainingLabel->text(), "剩余6749.500克");
    EXPECT_FALSE(third->soldView->isHidden());
    // The sold part is as wide as the share sold: 3250.5 / 10000 = 0.32505 of the bar. The widths
    // are floating-point products, hence the small tolerance.
    EXPECT_NEAR(third->soldView->frame().width(), third->barView->frame().width() * 0.32505, 1e-6);

    struct Case {
        int row;
        const char* toast; // or nothing when the form opens
    };
    // The row that opens the form comes last, because the form then covers the list; goBack()
    // further down closes it.
    const Case cases[] = {
        {0, "当前产品已满额，请选择其他产品"},
        {1, "新手专享 7天只能购买一次"},
        {2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // toastTexts() keeps the earlier toasts as well, so a new one is recognised by the count
        // growing by one.
        std::size_t toasts = toastTexts().size();
        screen->m_tableView->selectRowByUser({0, c.row});
        settle();
        // The row loses its selection whether it was refused or opened the form.
        EXPECT_FALSE(screen->m_tableView->indexPathForSelectedRow());
        if (c.toast) {
            ASSERT_EQ(toastTexts().size(), toasts + 1);
            EXPECT_EQ(toastTexts().back(), c.toast);
            EXPECT_EQ(driver->topController(), screen);
            // Lets the toast go before the next row is tapped.
            driver->advance(2);
            continue;
        }
        auto form = top<YTBuyRegularGoldViewController>();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->productId, "T30");
        // The form gets the amount without trailing zeros, whereas the cell above shows 6749.500
        // just as it was sent.
        EXPECT_EQ(form->available, "6749.5");
        EXPECT_TRUE(form->hidesBottomBarWhenPushed);
    }

    // A product with nothing offered shows no sold part.
    fault({{"path", kProducts},
           {"body",
            {{"list", json::array({{{"id", "Z"}, {"name", "空"}, {"maxnum", "0"}, {"salednum", "0"}}})}}}});
    driver->goBack();
    settle();
    ASSERT_EQ(screen->m_producetList.size(), 1u);
    auto empty = std::dynamic_pointer_cast<FixedTermProductCell>(screen->m_tableView->cellForRow({0, 0}));
    ASSERT_TRUE(empty);
    // With a maxnum of 0 there is no share to work out, as it would be 0 / 0, so the sold part is
    // hidden instead of being given a width.
    EXPECT_TRUE(empty->soldView->isHidden());
    // Without a price the rows have their own toast.
    UserInfo::shared().m_nowGoldPrice = "";
    screen->m_tableView->selectRowByUser({0, 0});
    // This text differs from the entry buttons' toast in its first character, 在 instead of 再, so
    // the two cannot share one constant without changing what is shown.
    EXPECT_EQ(toastTexts().back(), "在好的软件没有网络也是不行的哦");
}

TEST_F(OlderHome, TheBannerLoopsEndlesslyAndRoutesItsImages) {
    launch();
    auto screen = showOlderHome();
    auto banner = screen->_loopScrollView;
    ASSERT_EQ(screen->_imageDataArr.size(), 3u);
    // Offsets are checked in multiples of the banner's width, so the test does not depend on the
    // size of the screen.
    const double width = banner->bounds().width();
    auto scroll = banner->scrollView();
    ASSERT_TRUE(scroll);
    // Three items take five pages: a copy of the last, the three themselves, and a copy of the
    // first. The first item therefore sits one width in, where the banner starts.
    EXPECT_EQ(scroll->contentSize().width, 5 * width);
    EXPECT_EQ(scroll->contentOffset().x, width);
    EXPECT_EQ(banner->pageControl()->numberOfPages(), 3);
    EXPECT_FALSE(banner->pageControl()->isUserInteractionEnabled());
    // The pictures, drawn for the home strip's taller items, fill the banner without being stretched.
    ASSERT_EQ(scroll->subviews().size(), 5u);
    for (const auto& view : scroll->subviews()) {
        auto picture = std::dynamic_pointer_cast<ui::ImageView>(view);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->contentMode(), ui::ContentMode::AspectFill) << picture->tag();
        EXPECT_TRUE(picture->clipsToBounds()) << picture->tag();
    }

    // Every 2.5 seconds a page on; from the copy of the first after the last, back to the first.
    const double expected[] = {2, 3, 1, 2};
    const int pages[] = {1, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        driver->advance(LoopScrollView::kInterval);
        EXPECT_EQ(scroll->contentOffset().x, expected[i] * width) << i;
        EXPECT_EQ(banner->pageControl()->currentPage(), pages[i]) << i;
    }
    // Paging back from the first lands on the last.
    scroll->setContentOffset({0, 0});
    EXPECT_EQ(scroll->contentOffset().x, 3 * width);
    EXPECT_EQ(banner->pageControl()->currentPage(), 2);

    // A drag stops the paging until it ends.
    banner->scrollViewWillBeginDragging(*scroll);
    EXPECT_FALSE(banner->timer());
    banner->scrollViewDidEndDragging(*scroll, false);
    ASSERT_TRUE(banner->timer());
    EXPECT_TRUE(banner->timer()->isValid());

    // The tags route the items as the home tab does: type 2 the game, type 3 the article, 1 the tab.
    screen->imageViewTapClick(LoopScrollView::kFirstImageTag + 1);
    EXPECT_EQ(topClass(), "YTGuessGoldPriceViewController");
    driver->goBack();
    settle();
    screen->imageViewTapClick(LoopScrollView::kFirstImageTag + 2);
    EXPECT_EQ(topClass(), "NewsDetaileViewController");
    driver->goBack();
    settle();
    screen->imageViewTapClick(LoopScrollView::kFirstImageTag);
    EXPECT_EQ(driver->selectedTab(), 3);

    // One item: three pages, still moving on. No items: the placeholder and no timer.
    fault({{"path", kOlderHomeStrip}, {"body", {{"list", json::array({{{"imgUrl", ""}, {"type", "1"}}})}}}});
    // Asks for the strip again without leaving the screen. No other tab loads in between, so the
    // answer set above goes to this request.
    screen->scrollViewImageRequest();
    settle();
    EXPECT_EQ(scroll->contentSize().width, 3 * width);
    driver->advance(LoopScrollView::kInterval);
    // With one item the step from page 1 reaches the copy on page 2 and jumps back to 1, so the
    // offset reads the same after a turn; the timer checked next is what shows that the paging
    // goes on.
    EXPECT_EQ(scroll->contentOffset().x, width);
    ASSERT_TRUE(banner->timer());
    fault({{"path", kOlderHomeStrip}, {"body", {{"list", json::array()}}}});
    screen->scrollViewImageRequest();
    settle();
    EXPECT_FALSE(banner->timer());
    // The last subview lies in front, so the placeholder must cover whatever the banner showed
    // before. It fills the banner's bounds but is fitted inside them, unlike the pictures, which
    // are cropped to fill.
    auto front = std::dynamic_pointer_cast<ui::ImageView>(banner->subviews().back());
    ASSERT_TRUE(front);
    EXPECT_EQ(front->frame(), banner->bounds());
    EXPECT_EQ(front->contentMode(), ui::ContentMode::AspectFit);
}

} // namespace
