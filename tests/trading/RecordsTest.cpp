/*
 * Runs two paged record screens, the current-gold ledger and the profit list, in the launched app
 * and checks both what they show and which pages they ask for. Each test seeds a customer, opens
 * the holdings screen, taps into a list and then pulls up for more or down to refresh. The page
 * numbers are read back from the recorded request bodies, so a wrong counter shows even when the
 * rows look right. The two screens count pages differently after an empty answer, and the expected
 * page sequences pin that difference down.
 */
#include "tests/trading/TradingFixture.h"

#include "trading/CurrentGoldViewController.h"
#include "trading/TotalRevenueViewController.h"
#include "trading/YTSellGoldDetailsDViewController.h"

namespace {

class Records : public TradingFixture {
protected:
    // The "page" of each request the application sent to a list action, in order.
    std::vector<std::string> pagesAsked(const std::string& action) {
        std::vector<std::string> pages;
        // A body without "page" adds "?", so the sequence comparison fails with a readable value
        // instead of an exception.
        for (const auto& body : sentBodies(action))
            pages.push_back(body.value("page", std::string("?")));
        return pages;
    }
    // The second of driver time lets the answer arrive before the caller looks at the list. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void pullUp() {
        ASSERT_TRUE(driver->pullUp());
        driver->advance(1);
    }
    void pullDown() {
        ASSERT_TRUE(driver->pullDown());
        driver->advance(1);
    }
    // Set this just before the pull that is to fail. The fault is used up by that request: in the
    // profit test the later refresh loads its rows again.
    void failNext(const std::string& action) {
        fault({{"path", action}, {"respCode", 9999}, {"respMsg", "系统繁忙"}});
    }
};

TEST_F(Records, CurrentGoldRecordsShowTheLedgerAndPageOnSuccessOnly) {
    launchDemoCustomer();
    ASSERT_TRUE(openHoldings());
    ASSERT_TRUE(driver->tapText("活期金(克)"));
    auto records = top<CurrentGoldViewController>();
    ASSERT_TRUE(records);
    EXPECT_EQ(driver->title(), "活期金交易记录");
    EXPECT_EQ(sentBodies(CurrentGoldViewController::kPath).back(),
              nlohmann::json({{"page", "1"}, {"size", "20"}}));
    ASSERT_EQ(records->m_dataList.size(), 4u);
    for (const char* text :
         {"操作", "交易时间", "金价(元/克)", "金重(克)", "卖出", "买入", "签到", "-0.6644", "+10"})
        EXPECT_TRUE(driver->findByText(text)) << text;
    // The colour belongs to the label class, hence the casts; the ASSERT below keeps a failed cast
    // from being dereferenced.
    auto received = std::dynamic_pointer_cast<ui::Label>(driver->findByText("+10"));
    auto given = std::dynamic_pointer_cast<ui::Label>(driver->findByText("-0.6644"));
    ASSERT_TRUE(received && given);
    EXPECT_EQ(received->textColor(), ui::Color(0.98, 0.34, 0.3));
    EXPECT_EQ(given->textColor(), ui::Color::darkGray());

    pullUp(); // page 2 is empty: nothing added, the counter still moves on
    pullUp();
    failNext(CurrentGoldViewController::kPath);
    pullUp(); // page 4 fails: the counter stays
    pullUp();
    EXPECT_EQ(records->m_dataList.size(), 4u);
    pullDown();
    // Opening asks for 1, the four pulls for 2, 3, 4 and 4 again, and the refresh for 1. The
    // repeated 4 is the page that failed.
    EXPECT_EQ(pagesAsked(CurrentGoldViewController::kPath),
              (std::vector<std::string>{"1", "2", "3", "4", "4", "1"}));
    // Still 4 and not 8: a refresh replaces the rows instead of appending to them.
    EXPECT_EQ(records->m_dataList.size(), 4u);

    // Only a sale opens its detail.
    ASSERT_TRUE(driver->tapText("+10"));
    EXPECT_EQ(topClass(), "CurrentGoldViewController");
    ASSERT_TRUE(driver->tapText("-0.6644"));
    auto detail = top<YTSellGoldDetailsDViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->Id, "S0000000000000001");
    // rfind with position 0 is a "starts with" test. A sale still on its way reads "预计到账时间 ", so
    // this prefix also shows that the money has arrived.
    EXPECT_EQ(labelText(detail->stepLabel(2)).rfind("到账时间 ", 0), 0u);
    ASSERT_TRUE(driver->goBack());
    ASSERT_TRUE(driver->goBack());
    EXPECT_EQ(topClass(), "MygoldsViewController"); // without type "1" the back button pops one level
}

TEST_F(Records, AnEmptyFirstPageShowsOnlyTheColumnHeader) {
    launchDemoCustomer({{"balances", {{"gold_active", "1"}}}});
    ASSERT_TRUE(openHoldings());
    ASSERT_TRUE(driver->tapText("活期金(克)"));
    auto records = top<CurrentGoldViewController>();
    ASSERT_TRUE(records);
    EXPECT_TRUE(records->m_dataList.empty());
    EXPECT_TRUE(driver->findByText("金重(克)"));
    // The size test comes first because back() on an empty vector is undefined.
    EXPECT_TRUE(toastTexts().empty() || toastTexts().back() != "暂无数据");
}

TEST_F(Records, TheProfitListPagesAndStepsBackOnAnEmptyOrFailedPage) {
    launchDemoCustomer();
    ASSERT_TRUE(openHoldings());
    ASSERT_TRUE(tapOver("累计收益(克)"));
    auto profits = top<TotalRevenueViewController>();
    ASSERT_TRUE(profits);
    EXPECT_EQ(driver->title(), "总收益");
    EXPECT_EQ(sentBodies(TotalRevenueViewController::kPath).back(),
              nlohmann::json({{"page", "1"}, {"size", "20"}}));
    // The demo customer has 21 profits and a page holds 20, so the first page is full and the
    // second brings one row.
    EXPECT_EQ(profits->m_dataList.size(), 20u);
    EXPECT_TRUE(driver->findByText("2024-04-30"));
    EXPECT_TRUE(driver->findByText("+0.0017"));

    pullUp(); // page 2: the last entry
    EXPECT_EQ(profits->m_dataList.size(), 21u);
    pullUp(); // page 3 is empty: back to 2
    failNext(TotalRevenueViewController::kPath);
    pullUp(); // page 3 fails: back to 2
    pullUp();
    EXPECT_EQ(profits->page_, 2);
    EXPECT_EQ(profits->m_dataList.size(), 21u);
    pullDown();
    EXPECT_EQ(profits->m_dataList.size(), 20u);
    // After page 2 the empty page, the failed page and the last pull all ask for 3, since the
    // counter returns to 2 each time. The ledger would have gone on to 4 after the empty page.
    EXPECT_EQ(pagesAsked(TotalRevenueViewController::kPath),
              (std::vector<std::string>{"1", "2", "3", "3", "3", "1"}));
}

TEST_F(Records, ACustomerWithoutProfitsSeesAnEmptyListAndTheNoticeOnlyOnRefresh) {
    launchDemoCustomer({{"balances", {{"gold_active", "1"}}}});
    ASSERT_TRUE(openHoldings());
    ASSERT_TRUE(tapOver("累计收益(克)"));
    auto profits = top<TotalRevenueViewController>();
    ASSERT_TRUE(profits);
    EXPECT_TRUE(profits->m_dataList.empty());
    // Counted rather than compared by text, so that toasts from the launch do not matter.
    const std::size_t toasts = toastTexts().size();
    pullUp(); // an empty list asks for page 1 again
    EXPECT_EQ(toastTexts().size(), toasts);
    pullDown();
    EXPECT_EQ(toastTexts().back(), "暂无数据");
    EXPECT_EQ(pagesAsked(TotalRevenueViewController::kPath), (std::vector<std::string>{"1", "1", "1"}));
}

} // namespace
