/*
 * Walks through three tabs of the running app, logged in, and checks that the shared price label
 * follows to the title of the selected tab with the newest price. Prices are changed at the
 * simulator and reach the label through the app's own polling, so the clock has to advance before
 * the next tab is chosen.
 */
#include "market/GoldPriceViewController.h"
#include "market/PriceTitleView.h"
#include "tests/market/MarketScreens.h"

#include "account/MineViewController.h"
#include "delivery/GetGoldViewController.h"

#include "platform/ui/Label.h"

namespace {

class SharedPriceLabel : public MarketScreens {};

TEST_F(SharedPriceLabel, MovesIntoTheTitleOfTheTabInViewWithTheLatestPrice) {
    storeLoggedInCustomer();
    launch();
    const auto& label = UserInfo::shared().m_nowGoldPriceLabel;
    struct Step {
        const char* tab;
        const char* newPrice; // set at the simulator while the tab before is shown; "" for none
    };
    // Tabs are revisited in a different order, with and without a new price, so that the label is
    // also taken back by titles that held it before.
    const Step steps[] = {
        {"资讯", ""},       {"提金", "960.5"}, {"我的", "961.75"},
        {"资讯", "959.05"}, {"我的", ""},      {"提金", "962"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tab);
        if (*step.newPrice) {
            setPrice(step.newPrice);
            driver->advance(300); // the price poll
        }
        ASSERT_TRUE(driver->selectTab(step.tab));
        std::shared_ptr<PriceTitleView> title;
        if (std::string(step.tab) == "资讯") title = app->m_goldpriceCtr->titleView;
        if (std::string(step.tab) == "提金") title = app->m_getgoldCtr->_titleView;
        if (std::string(step.tab) == "我的") title = app->m_mineCtr->titleView;
        ASSERT_TRUE(title);
        EXPECT_TRUE(title->showsPriceLabel());
        // The title belongs to the root screen of the tab, the front of the stack.
        EXPECT_EQ(driver->navigationStack().front()->navigationItem().titleView(), title);
        EXPECT_EQ(label->text(), UserInfo::shared().m_nowGoldPrice.get());
        // Together with the line above, this ties the label, the stored price and the simulator's
        // price to one text.
        EXPECT_EQ(label->text(), control("GET", "/control/price")["price"]);
        EXPECT_TRUE(driver->findByText(label->text()));
    }
}

} // namespace
