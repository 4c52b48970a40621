/*
 * Checks the holdings screen, the screens reached from it, and the rounding of the older summary.
 * The holdings tests launch a demo customer first and then open the screen, mostly through
 * openHoldings, which supplies the customer's record; one test pushes it without a record. Selling
 * and buying depend on state outside the screen, the bank card and the current price, so those
 * tests change the customer or UserInfo before tapping. The last test needs no application, as it
 * calls a static function.
 */
#include "tests/trading/TradingFixture.h"

#include "trading/CurrentGoldViewController.h"
#include "trading/MyGoldViewController.h"
#include "trading/RegularGoldViewController.h"
#include "trading/SellGoldViewController.h"
#include "trading/TotalRevenueViewController.h"
#include "trading/YTBuyGoldViewController.h"

#include "platform/ui/NavigationController.h"

namespace {

class Holdings : public TradingFixture {};

TEST_F(Holdings, ShowTheRecordAndOpenEachEntry) {
    launchDemoCustomer();
    auto holdings = openHoldings();
    ASSERT_TRUE(holdings);
    EXPECT_EQ(driver->title(), "我的黄金");
    EXPECT_TRUE(holdings->hidesBottomBarWhenPushed);
    // The first figure is the total: 12.3456 g current, 5 g fixed-term and 0 g frozen make
    // 17.3456.
    for (const char* text : {"17.3456", "0.0017", "0.0357", "12.3456", "5", "0", "活期金(克)", "定期金(克)",
                             "冻结金(克)", "卖金", "买金"})
        EXPECT_TRUE(driver->findByText(text)) << text;
    // Two rows offer their details; the frozen gold row does not.
    EXPECT_EQ(driver->findByClass("ImageView").size() >= 2, true);
    std::size_t details = 0;
    for (const auto& text : driver->visibleTexts())
        details += text == "查看明细";
    EXPECT_EQ(details, 2u);

    struct Entry {
        const char* tap;
        const char* screen;
    };
    for (const Entry& entry :
         {Entry{"活期金(克)", "CurrentGoldViewController"}, Entry{"定期金(克)", "RegularGoldViewController"},
          Entry{"累计收益(克)", "TotalRevenueViewController"},
          Entry{"冻结金(克)", "MygoldsViewController"}}) {
        // Falls back to tapOver for a caption that does not take the tap itself.
        ASSERT_TRUE(driver->tapText(entry.tap) || tapOver(entry.tap)) << entry.tap;
        EXPECT_EQ(topClass(), entry.screen) << entry.tap;
        // The frozen gold row opens nothing, so the holdings screen is still on top there and
        // going back would close it.
        if (topClass() != "MygoldsViewController") {
            ASSERT_TRUE(driver->goBack());
        }
        driver->advance(1);
    }
    ASSERT_TRUE(driver->tapText("买金"));
    EXPECT_EQ(topClass(), "YTBuyGoldViewController");
    EXPECT_TRUE(top<YTBuyGoldViewController>()->hidesBottomBarWhenPushed);
}

TEST_F(Holdings, SellingWithoutAPriceOrACardIsTurnedAway) {
    // The balances given here replace the demo figures.
    launchDemoCustomer({{"balances", {{"gold_active", "1.5"}}}}); // a customer without a card
    auto holdings = openHoldings();
    ASSERT_TRUE(holdings);
    EXPECT_TRUE(driver->findByText("1.5"));

    // No card: the alert offers to buy first.
    ASSERT_TRUE(driver->tapText("卖金"));
    auto alert = driver->frontAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(driver->alerts().back().message, "至少买一笔黄金后才能卖金哦");
    // Cancelling must stay on the holdings screen, so the same alert can be raised again for the
    // other button.
    ASSERT_TRUE(driver->tapAlertButton("取消"));
    EXPECT_EQ(topClass(), "MygoldsViewController");
    ASSERT_TRUE(driver->tapText("卖金"));
    ASSERT_TRUE(driver->tapAlertButton("现在就去买"));
    EXPECT_EQ(topClass(), "YTBuyGoldViewController");
    ASSERT_TRUE(driver->goBack());

    // No price known: neither selling nor buying.
    UserInfo::shared().m_nowGoldPrice.set("");
    for (const char* button : {"卖金", "买金"}) {
        driver->advance(2);
        ASSERT_TRUE(driver->tapText(button));
        EXPECT_EQ(toastTexts().back(), "再好的软件没有网络也是不行的哦");
        EXPECT_EQ(topClass(), "MygoldsViewController");
    }
}

TEST_F(Holdings, WithACardSellOpensTheSellScreenWithTheRecord) {
    launchDemoCustomer();
    auto holdings = openHoldings();
    ASSERT_TRUE(holdings);
    ASSERT_TRUE(driver->tapText("卖金"));
    auto sell = top<SellGoldViewController>();
    ASSERT_TRUE(sell);
    EXPECT_TRUE(sell->hidesBottomBarWhenPushed);
    // The sell screen works from the record already loaded, so the two must be equal.
    EXPECT_EQ(sell->m_dic, holdings->m_dic);
}

TEST_F(Holdings, OpenedWithoutARecordShowsZeros) {
    launchDemoCustomer();
    push(ui::make<MygoldsViewController>());
    EXPECT_EQ(driver->title(), "我的黄金");
    std::size_t zeros = 0;
    for (const auto& text : driver->visibleTexts())
        zeros += text == "0";
    // Exact matches, so a figure that came out empty or as 0.0 would lower the count.
    EXPECT_EQ(zeros, 6u);
}

TEST_F(Holdings, FixedTermHoldingsShowEveryHolding) {
    launchDemoCustomer();
    ASSERT_TRUE(openHoldings());
    ASSERT_TRUE(driver->tapText("定期金(克)"));
    EXPECT_EQ(driver->title(), "我的定期金");
    EXPECT_TRUE(driver->findByText("Quorvel--定期金 30天"));
    EXPECT_TRUE(driver->findByText("4.5%"));
    EXPECT_TRUE(driver->findByText("持:5g"));
    // 5 g at 4.5 % a year for 30 of 365 days is 0.01849 g, cut and not rounded to four decimals.
    EXPECT_TRUE(driver->findByText("预:0.0184g"));
    EXPECT_TRUE(driver->findByText("起:2024-04-21"));
    EXPECT_TRUE(driver->findByText("止:2024-05-21"));
    const auto bodies = sentBodies("customer/getMySoildGoldList");
    ASSERT_EQ(bodies.size(), 1u);
    // The page number is sent as a string, and nothing else goes with it.
    EXPECT_EQ(bodies[0], nlohmann::json({{"page", "1"}}));
}

TEST_F(Holdings, TheOlderSummaryCutsItsFiguresToFourDecimals) {
    struct Case {
        nlohmann::json value;
        const char* shown;
    };
    // 12.345678 tells cutting from rounding, which would give 12.3457. Shorter figures are not
    // padded, null and text that is no number read as 0, and a JSON number is accepted as well as
    // a string.
    for (const Case& c : {Case{"12.345678", "12.3456克"}, Case{"12.34", "12.34克"}, Case{"0", "0克"},
                          Case{nullptr, "0克"}, Case{"abc", "0克"}, Case{12.5, "12.5克"}}) {
        EXPECT_EQ(MyGoldViewController::figureText({{"gold_all", c.value}}, "gold_all"), c.shown) << c.value;
    }
}

} // namespace
