/*
 * Exercises the home tab against the simulator: which requests it makes logged in and out, how
 * balances and prices reach its labels, and where its entries and images lead. Tests prepare the
 * server's answers with fault() or control(), start the app, then trigger fetches by pulling down,
 * by showing the tab again or by advancing the clock. Balances pass from the main-page answer into
 * the screen's kept record and the shared UserInfo, so several tests compare the labels with both.
 * The user defaults outlive a restart, and the hide flag's test depends on that.
 */
#include "market/YTMainViewController.h"
#include "tests/market/MarketScreens.h"

#include "core/SessionDefaults.h"
#include "core/YTMainWebViewController.h"
#include "market/NewsDetaileViewController.h"
#include "market/YTGuessGoldPriceViewController.h"
#include "trading/MygoldsViewController.h"

#include "platform/foundation/ResourceFolder.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

using nlohmann::json;
constexpr const char* kHomeTabMainPage = "customer/getMainPageData";
constexpr const char* kHomeTabStrip = "carouselFigure/findCarouselFigure";
// The toast that every entry must answer with while no price is known.
constexpr const char* kNoNetwork = "再好的软件没有网络也是不行的哦";

class HomeTab : public MarketScreens {
protected:
    std::shared_ptr<YTMainViewController> home() const { return app->mainVC; }
    std::string earnings() const { return home()->_earningsLabel->text(); }
    std::string gold() const { return home()->_myGoldlabel->text(); }
    // Creates the customer on the server first, because the token and user id written to the
    // defaults come from its answer. All of this has to precede launch(), so that the app starts
    // already logged in. The balances are handed to the server as the customer's seed.
    void launchLoggedIn(const json& balances = json::object()) {
        json seed{{"phone", "13800138000"}, {"login", true}, {"balances", balances}};
        json customer = control("POST", "/control/customers", seed);
        auto& defaults = driver->userDefaults();
        defaults.setBool(true, SessionDefaults::kIsLogin);
        defaults.setObject(customer.value("token", ""), SessionDefaults::kToken);
        defaults.setObject(customer.value("userid", ""), SessionDefaults::kUserId);
        defaults.setObject("13800138000", SessionDefaults::kTelephone);
        defaults.synchronize();
        launch();
    }
    // Shows the home tab again, as a return from another tab does.
    void showAgain() {
        // Leaving the tab and coming back makes the home screen appear anew, which fetches the
        // main-page data again when logged in. Tests use it to bring in an answer they have just
        // prepared.
        driver->selectTab("资讯");
        driver->selectTab("首页");
        settle();
    }
    bool tapTag(int tag) { return driver->tap(driver->findByTag(tag)); }
    // Scrolls the page so that its lower part is in sight.
    void scrollPage(double y) {
        home()->_backScrollView->setContentOffset({0, y});
        settle();
    }
};

TEST_F(HomeTab, LoggedOutTheBannerShowsAndOnlyTheStripIsFetched) {
    launch();
    auto screen = home();
    EXPECT_FALSE(screen->_loginView->isHidden());
    EXPECT_TRUE(screen->_myGoldView->isHidden());
    EXPECT_TRUE(driver->findByText("注册/登录"));
    EXPECT_TRUE(driver->navigationStack().front()->navigationController()->isNavigationBarHidden());
    // The main-page data holds a customer's balances, so nothing may ask for it while nobody is
    // logged in.
    EXPECT_EQ(count(kHomeTabMainPage), 0u);
    EXPECT_EQ(count(kHomeTabStrip), 1u);
    // The three promotional images of the simulator, loaded into the strip's cells.
    ASSERT_EQ(screen->_preferentialImageDataArr.size(), 3u);
    EXPECT_EQ(screen->_collectionView->numberOfItems(0), 3);
    EXPECT_EQ(screen->_collectionView->tag(), YTMainViewController::kStripTag);
    // The price card shows the price poll's answer.
    EXPECT_EQ(screen->_goldPriceLabel->text(), "958.6");

    // A pull fetches the strip again and ends with its answer; still no main-page data.
    ASSERT_TRUE(driver->pullDown());
    settle();
    EXPECT_EQ(count(kHomeTabStrip), 2u);
    EXPECT_EQ(count(kHomeTabMainPage), 0u);
    EXPECT_FALSE(screen->_headerRefresh->isRefreshing());
    // Covers the other end of a pull: with no answer at all, the refresh header still has to stop.
    fault({{"path", kHomeTabStrip}, {"drop", true}});
    ASSERT_TRUE(driver->pullDown());
    settle();
    EXPECT_FALSE(screen->_headerRefresh->isRefreshing());
    EXPECT_EQ(screen->_preferentialImageDataArr.size(), 3u); // a failure keeps the items
    driver->advance(2);                                      // the failure's toast goes

    // The banner and the entries open the login screen.
    ASSERT_TRUE(driver->tapText("注册/登录"));
    EXPECT_EQ(topClass(), "LoginViewController");
    EXPECT_EQ(driver->topController()->title(), "登录");
    EXPECT_TRUE(driver->topController()->hidesBottomBarWhenPushed);
    backToRoots();
    // The price is known here, so the entry gets as far as asking for a login; without a price it
    // would only show a toast, as the next test checks.
    ASSERT_TRUE(tapTag(YTMainViewController::kInviteFriendTag));
    EXPECT_EQ(topClass(), "LoginViewController");
}

TEST_F(HomeTab, EveryEntryIsRefusedWhileNoPriceIsKnownEvenLoggedOut) {
    for (bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
        restart();
        // The base fixture is loaded anew for each pass, before the faults are set and before
        // launchLoggedIn() creates its customer on it.
        control("POST", "/control/reset", {{"fixture", "base"}});
        // No price answer and no main-page data (whose price would do as well).
        fault({{"path", "customer/getCurrentGoldPrice"}, {"respCode", 500}});
        fault({{"path", kHomeTabMainPage}, {"respCode", 500}});
        if (loggedIn)
            launchLoggedIn();
        else
            launch();
        driver->advance(3);
        EXPECT_EQ(home()->_goldPriceLabel->text(), "— —");
        // toastTexts() also keeps toasts that have left the screen, so the three refusals are
        // counted from here.
        std::size_t toasts = toastTexts().size();
        ASSERT_TRUE(tapTag(YTMainViewController::kRedPacketTag));
        // Gives the toast time to go before the next entry is tapped.
        driver->advance(2);
        ASSERT_TRUE(tapTag(YTMainViewController::kInviteFriendTag));
        driver->advance(2);
        ASSERT_TRUE(driver->tapText("购买"));
        auto shown = toastTexts();
        ASSERT_EQ(shown.size(), toasts + 3);
        for (std::size_t i = toasts; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], kNoNetwork);
        // Nothing was pushed, not even the login screen for the logged-out pass: the price is
        // checked before the login.
        EXPECT_EQ(driver->navigationStack().size(), 1u);
    }
}

TEST_F(HomeTab, LoggedInEntriesOpenTheirScreens) {
    launchLoggedIn();
    struct Case {
        const char* name;
        int tag; // 0: the "购买" button
        const char* opens;
    };
    const Case cases[] = {
        {"red packets", YTMainViewController::kRedPacketTag, "RedPacketViewController"},
        {"invitations", YTMainViewController::kInviteFriendTag, "YTInviteFriendsViewController"},
        {"buy", 0, "YTBuyGoldViewController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.tag ? tapTag(c.tag) : driver->tapText("购买"));
        EXPECT_EQ(topClass(), c.opens);
        EXPECT_TRUE(driver->topController()->hidesBottomBarWhenPushed);
        // Every case has to start from the home screen, where the entries are.
        backToRoots();
    }
}

TEST_F(HomeTab, TheBalancesShowProfitAndTotalGoldAndTheRecordGoesToTheSession) {
    struct Case {
        const char* name;
        json goldAll;
        const char* shown;    // after a fetch
        const char* revealed; // after hiding and revealing
    };
    // The two columns differ where the amount counts as zero. A fetch then writes "0.0000", while
    // revealing writes the record's own value: "0.00" shows as "0.0000" after the fetch and as
    // "0.00" after hiding and revealing. Text that is no number, such as "abc", is treated as zero
    // by the fetch in the same way.
    const Case cases[] = {
        {"text", "12.5000", "12.5000", "12.5000"},
        {"number", 12.5, "12.5", "12.5"},
        {"zero", "0", "0.0000", "0"},
        {"zero with decimals", "0.00", "0.0000", "0.00"},
        {"the number zero", 0, "0.0000", "0"},
        {"no number", "abc", "0.0000", "abc"},
    };
    launchLoggedIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json record{{"price", "960.12"},
                    {"gold_all", c.goldAll},
                    {"gold_active", "3.14159"},
                    {"gold_solid", "5"},
                    {"gold_freeze", "0"},
                    {"profit_yes", "0.0012"},
                    {"profit_all", "0.2345"},
                    {"gold_active_profit", "0.035"},
                    {"coupon_id", 7},
                    {"bank_card", "6222021234567890123"},
                    {"bank_name", "中国工商银行"},
                    {"old_bank_card", ""}};
        // The record replaces the server's whole answer, and showAgain() makes the app fetch it.
        fault({{"path", kHomeTabMainPage}, {"body", record}});
        showAgain();
        EXPECT_EQ(earnings(), "0.0012");
        EXPECT_EQ(gold(), c.shown);
        // The answer is kept whole, not just the two amounts shown, because revealing and the
        // holdings screen both draw on it.
        EXPECT_EQ(home()->_myGoldData, record);

        // The first tap hides both amounts, the second reveals them from the kept record.
        ASSERT_TRUE(driver->tap(home()->_earningHideBtn));
        EXPECT_EQ(earnings(), "****");
        EXPECT_EQ(gold(), "****");
        ASSERT_TRUE(driver->tap(home()->_earningHideBtn));
        EXPECT_EQ(earnings(), "0.0012");
        EXPECT_EQ(gold(), c.revealed);
    }
    // The full application: price, balance, yield, coupon and card.
    UserInfo& info = UserInfo::shared();
    // The price of the main-page answer replaces the polled one, in the session as well as on both
    // labels.
    EXPECT_EQ(info.m_nowGoldPrice.get(), "960.12");
    EXPECT_EQ(info.m_nowGoldPriceLabel->text(), "960.12");
    EXPECT_EQ(home()->_goldPriceLabel->text(), "960.12");
    // Cut after four decimals, not rounded: 3.14159 would round to 3.1416.
    EXPECT_EQ(info.m_gold_active, "3.1415");
    // The yield arrives as a fraction and is kept as a percentage: 0.035 times 100 gives "3.5%".
    EXPECT_EQ(info.m_gold_active_profit, "3.5%");
    // The record holds the number 7; the session keeps it as text.
    EXPECT_EQ(info.coupon_id, "7");
    EXPECT_EQ(info.bank_card, "6222021234567890123");

    // A failed fetch changes nothing and still ends a pull.
    fault({{"path", kHomeTabMainPage}, {"respCode", 500}, {"respMsg", "系统繁忙"}});
    ASSERT_TRUE(driver->pullDown());
    settle();
    EXPECT_FALSE(home()->_headerRefresh->isRefreshing());
    // Still the text from the last case's reveal. Had the failed fetch refilled the label from the
    // old record, it would read "0.0000".
    EXPECT_EQ(gold(), "abc");
    EXPECT_EQ(toastTexts().back(), "系统繁忙");
    EXPECT_EQ(info.m_nowGoldPrice.get(), "960.12");

    // The header opens the holdings with the kept record.
    driver->advance(2);
    ASSERT_TRUE(driver->tapText("我的黄金(克)"));
    auto holdings = top<MygoldsViewController>();
    ASSERT_TRUE(holdings);
    // The holdings screen receives the last good record, which the failed fetch has left in place.
    EXPECT_EQ(holdings->m_dic, home()->_myGoldData);
    EXPECT_TRUE(holdings->hidesBottomBarWhenPushed);
}

TEST_F(HomeTab, HiddenBalancesStayHiddenAcrossFetchesAndRestarts) {
    launchLoggedIn({{"gold_active", "12.3456"}, {"profit_yes", "0.0012"}});
    EXPECT_EQ(gold(), "12.3456");
    ASSERT_TRUE(driver->tap(home()->_earningHideBtn));
    // The choice is written to the defaults at the tap, so that a later start can find it.
    EXPECT_TRUE(driver->userDefaults().boolForKey(SessionDefaults::kMyGoldHideBtnState));
    showAgain();
    EXPECT_EQ(earnings(), "****");
    EXPECT_EQ(gold(), "****");

    // Another start: the flag is read back, and the fetch hides what it fills in.
    std::string token = driver->userDefaults().stringForKey(SessionDefaults::kToken).value_or("");
    restart();
    launch();
    // The selected state of the button stands for hidden balances.
    EXPECT_TRUE(home()->_earningHideBtn->isSelected());
    EXPECT_EQ(gold(), "****");
    EXPECT_FALSE(token.empty());

    // Revealing before any record has arrived leaves both labels empty.
    restart();
    // With the main-page answer failing, this start never gets a record, although the customer is
    // still logged in.
    fault({{"path", kHomeTabMainPage}, {"respCode", 500}});
    launch();
    driver->advance(2);
    // The placeholder is not masked, even though the hide flag is still set: the stars appear only
    // when a fetch fills the labels or the button is tapped.
    EXPECT_EQ(gold(), "— —");
    // The flag was read back as hidden, so this first tap reveals.
    ASSERT_TRUE(driver->tap(home()->_earningHideBtn));
    EXPECT_FALSE(driver->userDefaults().boolForKey(SessionDefaults::kMyGoldHideBtnState));
    EXPECT_EQ(earnings(), "");
    EXPECT_EQ(gold(), "");
}

TEST_F(HomeTab, EachKindOfPromotionalImageOpensItsTarget) {
    launch();
    const std::string base = server->baseURL();
    struct Case {
        const char* name;
        json list; // the answer's "list"; null: no list at all
        const char* opens;
        // The tab expected after the tap: 0 is the home tab, 3 the account tab.
        int tab;
    };
    // Type "1" switches to the account tab, "2" opens the game and "3" an article. The game with a
    // null address must open nothing, and neither must an article whose address is empty, absent
    // or a file address.
    const std::vector<Case> cases = {
        {"account tab",
         json::array({{{"imgUrl", base + "/img/banner1.png"}, {"type", "1"}, {"skipUrl", ""}}}), "", 3},
        {"game",
         json::array(
             {{{"imgUrl", ""}, {"type", "2"}, {"skipUrl", base + "/goldGame/intoGameByPhone?phone="}}}),
         "YTGuessGoldPriceViewController", 0},
        {"game without address", json::array({{{"imgUrl", ""}, {"type", "2"}, {"skipUrl", nullptr}}}), "", 0},
        {"article", json::array({{{"imgUrl", ""}, {"type", "3"}, {"skipUrl", base + "/news/1.html"}}}),
         "NewsDetaileViewController", 0},
        {"article with an empty address", json::array({{{"imgUrl", ""}, {"type", "3"}, {"skipUrl", ""}}}), "",
         0},
        {"article without address", json::array({{{"imgUrl", ""}, {"type", "3"}}}), "", 0},
        {"a local file", json::array({{{"imgUrl", ""}, {"type", "3"}, {"skipUrl", "file:///etc/hosts"}}}), "",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fault({{"path", kHomeTabStrip}, {"body", {{"list", c.list}}}});
        ASSERT_TRUE(driver->pullDown());
        settle();
        // Each case's list has a single item, so the first cell is the one to tap.
        auto cell = home()->_collectionView->cellForItem(ui::IndexPath::forItem(0, 0));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver->tap(cell));
        EXPECT_EQ(driver->selectedTab(), c.tab);
        // An empty name means that no screen is expected.
        if (*c.opens) {
            EXPECT_EQ(topClass(), c.opens);
            // Read only in this branch, where every case has a text address. Converting a null to
            // a string throws, and the article without an address has no such key to look up.
            const std::string target = c.list[0]["skipUrl"];
            // The lookup yields null for a screen of another class, so only the check that fits
            // the opened screen runs.
            if (auto game = top<YTGuessGoldPriceViewController>()) {
                EXPECT_EQ(game->htmlRequest, target);
            }
            if (auto news = top<NewsDetaileViewController>()) {
                EXPECT_EQ(news->m_htmlString, target);
            }
        } else {
            // Looks at the home tab's own stack, because the account case has left another tab
            // selected.
            EXPECT_EQ(app->mainVC->navigationController()->viewControllers().size(), 1u);
        }
        // The next pull has to act on the home tab again, also after the case that switched tabs.
        backToRoots();
    }
    // An answer without "list" empties the strip.
    fault({{"path", kHomeTabStrip}, {"body", json::object()}});
    ASSERT_TRUE(driver->pullDown());
    settle();
    // An answer that arrives without a list clears the items, unlike a dropped one, which keeps
    // them.
    EXPECT_TRUE(home()->_preferentialImageDataArr.empty());
    EXPECT_EQ(home()->_collectionView->numberOfItems(0), 0);
}

TEST_F(HomeTab, ThePriceCardFollowsEveryNewPriceAndTheIntroImagesOpenTheirPages) {
    launch();
    EXPECT_EQ(home()->_goldPriceLabel->text(), "958.6");
    setPrice("961.25");
    // The simulator's new price reaches the app only when the poll asks again, so the clock is
    // moved on to that point.
    driver->advance(300); // the price poll
    settle();
    EXPECT_EQ(home()->_goldPriceLabel->text(), "961.25");
    // Any assignment shows, also one of the same value after the label was changed.
    home()->_goldPriceLabel->setText("x");
    UserInfo::shared().m_nowGoldPrice = "961.25";
    EXPECT_EQ(home()->_goldPriceLabel->text(), "961.25");

    struct Case {
        int tag;
        const char* title;
        const char* page;
    };
    const Case cases[] = {
        {YTMainViewController::kOneMinuteTag, "一分钟了解", "/yfzljqvl.html"},
        {YTMainViewController::kFiveAdvantagesTag, "五大优势", "/wdys.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The introduction images lie far down the page and have to be scrolled into sight before
        // they can be tapped.
        scrollPage(400);
        ASSERT_TRUE(tapTag(c.tag)) << driver->lastFailure();
        auto page = top<YTMainWebViewController>();
        ASSERT_TRUE(page);
        // These pages come from the app's resource folder, not from the server.
        EXPECT_EQ(page->webURL, foundation::ResourceFolder::pagesPath() + c.page);
        EXPECT_EQ(driver->title(), c.title);
        EXPECT_TRUE(page->hidesBottomBarWhenPushed);
        backToRoots();
    }
    // The page ends 10 points below the second picture.
    const double intro = 130.0 / 375.0 * 375;
    // The pictures keep a ratio of 130 to 375, so on a screen 375 points wide each is 130 high,
    // and the content comes to 600 + 2 * 130 + 20 = 880.
    EXPECT_DOUBLE_EQ(home()->_backScrollView->contentSize().height, 600 + 2 * intro + 20);
}

} // namespace
