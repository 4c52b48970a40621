/*
 * Tests the news tab, a web page inside the application whose links open in other screens or tabs
 * while the tab keeps its own page. openNewsTab() launches the application and selects the tab,
 * which loads the page once. The tests then pull, follow links or tap, and compare the number of
 * page requests, the web view's address and the navigation stack with what they were before.
 */
#include "market/GoldPriceViewController.h"
#include "market/NewsDetaileViewController.h"
#include "market/YTGuessGoldPriceViewController.h"
#include "tests/market/MarketScreens.h"

#include "platform/kits/RefreshHeader.h"

namespace {

using nlohmann::json;
// Begins with a slash because pageAddress() appends it directly to the server's base address; the
// request log is searched with the same text.
constexpr const char* kPagePath = "/goldval/api/mobileGoldPrice";

class NewsTab : public MarketScreens {
protected:
    // Launches the application itself, so a test calls it first and only once. The first page load
    // is over when it returns.
    std::shared_ptr<GoldPriceViewController> openNewsTab() {
        launch();
        driver->selectTab("资讯");
        settle();
        return app->m_goldpriceCtr;
    }
    std::string pageAddress() const { return server->baseURL() + kPagePath; }
};

TEST_F(NewsTab, TheFirstLoadAndEveryPullLoadThePageAndStopTheRefreshEvenOnFailure) {
    auto tab = openNewsTab();
    EXPECT_EQ(count(kPagePath), 1u);
    EXPECT_EQ(tab->m_web->currentURL(), pageAddress());
    EXPECT_FALSE(tab->_header->isRefreshing());
    // The address alone does not show that the content arrived, so the page's text is searched
    // too; npos would mean it is not there.
    EXPECT_NE(tab->m_web->html().find("今日金价"), std::string::npos);

    struct Case {
        const char* name;
        json fault; // for the page's next load; empty for none
    };
    const Case cases[] = {
        {"answered", json()},
        {"connection dropped", {{"drop", true}}},
        {"HTTP 500", {{"httpStatus", 500}}},
    };
    std::size_t loads = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A default-constructed json is null and marks the round without a fault.
        if (!c.fault.is_null()) {
            // The cases are const, so the path is added to a copy; the table then lists only what
            // goes wrong.
            json plan = c.fault;
            plan["path"] = kPagePath;
            fault(plan);
        }
        ASSERT_TRUE(driver->pullDown());
        settle();
        // The expected count grows by one each round, to 2, 3 and 4. A dropped connection counts
        // as well, since the request had already reached the log.
        EXPECT_EQ(count(kPagePath), ++loads);
        EXPECT_EQ(gatewayRequests(kPagePath).back()["path"], kPagePath);
        EXPECT_FALSE(tab->_header->isRefreshing());
        // A failed load leaves the page it had.
        EXPECT_EQ(tab->m_web->currentURL(), pageAddress());
        EXPECT_NE(tab->m_web->html().find("今日金价"), std::string::npos);
    }
    // Neither failure is announced to the customer: after all three pulls there has been no toast.
    EXPECT_TRUE(toastTexts().empty());
}

TEST_F(NewsTab, EveryLinkOfThePageOpensElsewhereAndTheTabKeepsItsPage) {
    auto tab = openNewsTab();
    const std::string base = server->baseURL();
    struct Case {
        std::string name;
        std::string link;
        const char* opens; // the screen pushed, "" for none
        int tab;           // the tab selected afterwards
        bool reloads;      // the page itself loads again
    };
    // The address decides where a link goes. One with cjjhd selects tab 3, one with the game's
    // path pushes the game screen, the page's own address loads here, and other web addresses open
    // as articles.
    const std::vector<Case> cases = {
        {"article", base + "/news/2.html", "NewsDetaileViewController", 1, false},
        {"game", base + "/goldGame/intoGameByPhone?phone=", "YTGuessGoldPriceViewController", 1, false},
        {"invitation", base + "/goldval/cjjhd/index.html", "", 3, false},
        {"both markers: the invitation wins", base + "/cjjhd/goldGame/intoGameByPhone?phone=", "", 3, false},
        {"the page itself", pageAddress(), "", 1, true},
        {"another site", "https://news.example.org/a.html", "NewsDetaileViewController", 1, false},
        {"a local file opens nothing", "file:///etc/passwd", "", 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver->selectTab("资讯");
        // Both figures are taken afresh in each round and after the tab is selected, because the
        // round that reloads the page raises them for the rounds that follow.
        std::size_t loads = count(kPagePath);
        std::size_t pages = tab->m_web->backForwardList().size();
        tab->m_web->followLink(c.link);
        settle();
        EXPECT_EQ(driver->selectedTab(), c.tab);
        // The stack is the news tab's own, even when the link has moved the customer to another
        // tab.
        auto stack = tab->navigationController()->viewControllers();
        if (*c.opens) {
            // Has to stop the test on failure, since stack[1] is read next and would lie past the
            // end.
            ASSERT_EQ(stack.size(), 2u);
            EXPECT_EQ(stack[1]->className(), c.opens);
            EXPECT_TRUE(stack[1]->hidesBottomBarWhenPushed);
            // The casts pick the field in which each screen keeps its address; in both the link
            // must arrive unchanged.
            if (auto article = std::dynamic_pointer_cast<NewsDetaileViewController>(stack[1])) {
                EXPECT_EQ(article->m_htmlString, c.link);
            }
            if (auto game = std::dynamic_pointer_cast<YTGuessGoldPriceViewController>(stack[1])) {
                EXPECT_EQ(game->htmlRequest, c.link);
            }
        } else {
            EXPECT_EQ(stack.size(), 1u);
        }
        EXPECT_EQ(count(kPagePath), loads + (c.reloads ? 1 : 0));
        EXPECT_EQ(tab->m_web->currentURL(), pageAddress());
        // A link opened elsewhere must not enter the web view's history; only the page's own
        // reload adds an entry.
        EXPECT_EQ(tab->m_web->backForwardList().size(), pages + (c.reloads ? 1 : 0));
        EXPECT_FALSE(tab->_header->isRefreshing());
        // Pops the screen this round pushed, so that the next round starts from a stack of one. It
        // ends on the first tab, which is why the loop begins by selecting the news tab.
        backToRoots();
    }
}

TEST_F(NewsTab, AnArticleOpensInItsOwnPageAndBackShowsThePriceAsItWas) {
    auto tab = openNewsTab();
    const std::string page = tab->m_web->html();
    ASSERT_TRUE(tab->m_web->tapLink("央行连续增持黄金储备"));
    settle();
    auto article = top<NewsDetaileViewController>();
    ASSERT_TRUE(article);
    EXPECT_NE(article->m_webView->html().find("央行连续增持黄金储备"), std::string::npos);
    EXPECT_EQ(driver->title(), "");
    EXPECT_FALSE(article->navigationController()->isNavigationBarHidden());

    ASSERT_TRUE(driver->goBack());
    settle();
    EXPECT_EQ(topClass(), "GoldPriceViewController");
    // The same text and still a single request show together that going back neither replaced nor
    // reloaded the page.
    EXPECT_EQ(tab->m_web->html(), page);
    EXPECT_EQ(count(kPagePath), 1u);
}

TEST_F(NewsTab, TheAlertButtonOpensThePriceAlertsWithoutTheTabBar) {
    openNewsTab();
    ASSERT_TRUE(driver->tapText("金价提醒"));
    settle();
    // The button and the screen it opens bear the same words, so the class is checked as well as
    // the title.
    EXPECT_EQ(topClass(), "GoldPriceAlertViewController");
    EXPECT_TRUE(driver->topController()->hidesBottomBarWhenPushed);
    EXPECT_EQ(driver->title(), "金价提醒");
}

} // namespace
