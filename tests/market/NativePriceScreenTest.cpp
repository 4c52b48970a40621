/*
 * Drives the native gold price screen, with its chart, period segments and news list, in the
 * launched application against the simulator. The fixture pushes app->ytGoldPriceCtr on the
 * account tab; the tests then pull, tap or select rows and compare the screen's fields with the
 * requests the simulator logged. A fault is set before the action whose load it should hit.
 * settle() follows the pulls and row selections, so that the answers are in before anything is
 * checked.
 */
#include "market/YTGoldPriceViewController.h"
#include "tests/market/MarketScreens.h"

#include "market/NewsListCell.h"
#include "market/YTFamousreviewViewController.h"
#include "market/YTNewsViewController.h"

#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"

namespace {

using nlohmann::json;
// The same texts name the loads in fault() and in the request log. They are matched as spelled
// here: a changed letter would let the zero counts of the hidden-screen test pass without proving
// anything.
constexpr const char* kSeries = "information/goldPriceInformation";
constexpr const char* kNews = "information/goldlInformationList";

class NativePriceScreen : public MarketScreens {
protected:
    // Shows the native screen, which no tab does, on the account tab.
    std::shared_ptr<YTGoldPriceViewController> showNativeScreen() {
        driver->selectTab("我的");
        auto screen = app->ytGoldPriceCtr;
        screen->hidesBottomBarWhenPushed = true;
        // The push goes straight to the navigation controller and not through the driver, so
        // settle() has to run the loads it starts and lay the window out.
        app->m_mineCtr->navigationController()->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Keeps the order of the log, so back() is the latest news request and size() the number of
    // news loads so far.
    std::vector<json> newsBodies() {
        std::vector<json> bodies;
        for (const auto& request : gatewayRequests(kNews))
            bodies.push_back(request["body"]);
        return bodies;
    }
    // Taps the segment with the title.
    void chooseSegment(const std::string& title) {
        auto control = app->ytGoldPriceCtr->_daySC;
        // The segments are taken to be equally wide. With three of them over a width of 300, the
        // middle one has its centre at 100 * 1.5 = 150. That point is in the control's own
        // coordinates, so it is converted before the tap.
        const double segmentWidth = control->bounds().width() / control->numberOfSegments();
        for (int i = 0; i < control->numberOfSegments(); ++i) {
            if (control->titleForSegment(i) != title) continue;
            ui::Point centre{segmentWidth * (i + 0.5), control->bounds().height() / 2};
            // A failed ASSERT leaves only this helper; the calling test goes on after it.
            ASSERT_TRUE(driver->tap(control->convertPointTo(centre, nullptr)));
        }
        // Catches a tap that missed as well as a title that no segment has, for which the loop
        // taps nothing.
        ASSERT_EQ(control->titleForSegment(control->selectedSegmentIndex()), title);
    }
};

TEST_F(NativePriceScreen, HiddenItLoadsNothing) {
    launch();
    // Half a minute passes so that a load started late would show in the counts as well.
    driver->advance(30);
    ASSERT_TRUE(app->ytGoldPriceCtr);
    EXPECT_FALSE(app->ytGoldPriceCtr->isViewLoaded());
    EXPECT_EQ(count(kSeries), 0u);
    EXPECT_EQ(count(kNews), 0u);
}

TEST_F(NativePriceScreen, TheChartShowsEachPeriodAndTheNewsPageOn) {
    launch();
    auto screen = showNativeScreen();
    EXPECT_FALSE(screen->_header->isRefreshing());
    EXPECT_EQ(count(kSeries), 1u);
    ASSERT_EQ(newsBodies().size(), 1u);
    // The page number and size must be sent as texts: a JSON number 1 does not compare equal to
    // the text "1".
    EXPECT_EQ(newsBodies()[0], (json{{"pageNo", "1"}, {"pageSize", "10"}, {"newsType", "1"}}));
    EXPECT_EQ(screen->_newsDataArr.size(), 8u); // the simulator's gold news
    // _pageNum is the page to ask for next: 2 once page 1 is in, 5 after the three footer loads
    // below, and 2 again after the pull.
    EXPECT_EQ(screen->_pageNum, 2);

    struct Case {
        const char* segment;
        std::size_t points;
        std::size_t labels;
        const char* firstLabelEnd; // how the labels end
    };
    const Case cases[] = {
        {"7日", 29, 29, "日"},
        {"30日", 31, 7, "日"},
        {"24小时", 25, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segment);
        chooseSegment(c.segment);
        const auto& chart = *screen->_myGraph;
        EXPECT_EQ(chart.values().size(), c.points);
        ASSERT_EQ(chart.axisLabels().size(), c.labels);
        const std::string label = chart.axisLabels()[0].text;
        // The day periods label a point with two characters and 日; the other branch expects a time
        // such as 09:30, five characters with the colon third.
        if (*c.firstLabelEnd) {
            // size() counts bytes and not characters, so the length of 日 is measured instead of
            // being taken as 1.
            EXPECT_EQ(label.size(), 2 + std::string("日").size());
            EXPECT_EQ(label.substr(2), "日");
        } else {
            EXPECT_EQ(label.size(), 5u);
            EXPECT_EQ(label[2], ':');
        }
    }
    EXPECT_EQ(count(kSeries), 1u); // choosing a period asks for nothing

    // Three footer loads ask for pages 2, 3 and 4; past the end the list stays but the page moves on.
    for (int page = 2; page <= 4; ++page) {
        ASSERT_TRUE(driver->pullUp());
        settle();
        EXPECT_FALSE(screen->_footer->isRefreshing());
        EXPECT_EQ(newsBodies().back()["pageNo"], std::to_string(page));
    }
    EXPECT_EQ(screen->_pageNum, 5);
    EXPECT_EQ(screen->_newsDataArr.size(), 8u);

    // A pull starts over from page 1.
    ASSERT_TRUE(driver->pullDown());
    settle();
    EXPECT_EQ(newsBodies().back()["pageNo"], "1");
    EXPECT_EQ(screen->_pageNum, 2);
    EXPECT_FALSE(screen->_header->isRefreshing());
}

TEST_F(NativePriceScreen, WithoutASeriesTheChartSaysSoAndTheRefreshStillEnds) {
    launch();
    // The answer holds only list7, and that without points, so the chart has nothing to draw.
    fault({{"path", kSeries}, {"body", {{"data", {{"list7", json::array()}}}}}});
    auto screen = showNativeScreen();
    EXPECT_FALSE(screen->_myGraph->hasData());
    EXPECT_EQ(screen->_myGraph->noDataText(), "没有数据");
    EXPECT_FALSE(screen->_header->isRefreshing());

    // A refused answer ends the pull too, and the chart keeps what it had.
    fault({{"path", kSeries}, {"respCode", 500}});
    ASSERT_TRUE(driver->pullDown());
    settle();
    EXPECT_FALSE(screen->_header->isRefreshing());
    driver->advance(2); // the refusal's toast goes
    // Only the news load is dropped. The series load of the same pull gets through, so the chart
    // has data at last, while the eight news items are still those of the first load.
    fault({{"path", kNews}, {"drop", true}, {"count", 2}});
    ASSERT_TRUE(driver->pullDown());
    settle();
    EXPECT_FALSE(screen->_header->isRefreshing());
    EXPECT_TRUE(screen->_myGraph->hasData());
    EXPECT_EQ(screen->_newsDataArr.size(), 8u);
}

TEST_F(NativePriceScreen, TheColumnAndTheNewsOpenTheirPages) {
    launch();
    auto screen = showNativeScreen();

    // A news row: the article in the news page.
    screen->_tableView->selectRowByUser({1, 0});
    settle();
    auto article = top<YTNewsViewController>();
    ASSERT_TRUE(article);
    EXPECT_EQ(article->webURL, screen->_newsDataArr[0].external_media_link());
    EXPECT_EQ(driver->title(), "新闻");
    EXPECT_TRUE(article->hidesBottomBarWhenPushed);
    driver->goBack();
    settle();

    // The column's card: its reviews, paged the same way.
    screen->_tableView->selectRowByUser({0, 0});
    settle();
    auto column = top<YTFamousreviewViewController>();
    ASSERT_TRUE(column);
    EXPECT_EQ(driver->title(), "名家专栏");
    // The column and the news list ask at the same path and differ in newsType, so newsBodies()
    // sees both; the column's request is the last one because its page has just opened.
    EXPECT_EQ(newsBodies().back(), (json{{"pageNo", "1"}, {"pageSize", "10"}, {"newsType", "0"}}));
    ASSERT_EQ(column->_newsDataArr.size(), 4u);
    EXPECT_FALSE(column->_header->isRefreshing());
    ASSERT_TRUE(driver->pullUp());
    settle();
    EXPECT_EQ(newsBodies().back()["pageNo"], "2");
    EXPECT_EQ(column->_pageNum, 3);
    column->_tableView->selectRowByUser({0, 0}); // the analyst's card opens nothing
    settle();
    EXPECT_EQ(driver->topController(), column);
    column->_tableView->selectRowByUser({1, 3});
    settle();
    auto review = top<YTNewsViewController>();
    ASSERT_TRUE(review);
    EXPECT_EQ(review->webURL, column->_newsDataArr[3].external_media_link());
    // The address alone would not show that the article arrived, so its title is looked for in the
    // loaded text.
    EXPECT_NE(review->_webView->html().find(column->_newsDataArr[3].news_title()), std::string::npos);

    // The price alerts from the bar.
    backToRoots();
    screen = showNativeScreen();
    ASSERT_TRUE(driver->tapText("金价提醒"));
    EXPECT_EQ(topClass(), "GoldPriceAlertViewController");
}

} // namespace
