/*
 * Checks a line chart fed by a data source: its empty state, the choice of labels, the value
 * scale, and the pop-up under a finger. Tests change the series and call reloadData to make the
 * chart read it again. Touches go through the window, so chart positions are converted to its
 * coordinates first.
 */
#include "KitFixtures.h"

#include "platform/kits/LineChartView.h"
#include "platform/ui/Touch.h"

#include <gtest/gtest.h>

using namespace kits;

namespace {

class Series : public LineChartDataSource {
public:
    std::vector<double> prices;
    // The number of points left without a label between two labelled ones.
    int skipped = 0;
    int numberOfPoints(LineChartView&) override { return static_cast<int>(prices.size()); }
    double valueForPoint(LineChartView&, int index) override {
        return prices[static_cast<std::size_t>(index)];
    }
    std::string labelForPoint(LineChartView&, int index) override { return std::to_string(index + 1) + "日"; }
    int pointsSkippedBetweenLabels(LineChartView&) override { return skipped; }
};

struct Chart {
    kittest::Stage stage;
    std::shared_ptr<Series> series = std::make_shared<Series>();
    std::shared_ptr<LineChartView> chart = ui::make<LineChartView>(ui::Rect{0, 45, 365, 265});

    Chart() {
        chart->setDataSource(series);
        chart->valueFormat = "%.2f";
        chart->popUpSuffix = "元/克";
        stage.screen->view()->addSubview(chart);
        stage.window->layoutIfNeeded();
    }
};

} // namespace

TEST(LineChartView, WithoutPointsShowsItsNoDataText) {
    Chart c;
    c.chart->reloadData();
    EXPECT_FALSE(c.chart->hasData());
    ASSERT_EQ(c.chart->subviews().size(), 1u);
    // The cast relies on the no-data label being the only subview, as just asserted. The same
    // label is kept across the reloads below and is only hidden or shown.
    auto label = std::static_pointer_cast<ui::Label>(c.chart->subviews()[0]);
    EXPECT_EQ(label->text(), "没有数据");
    EXPECT_FALSE(label->isHidden());
    c.series->prices = {386.5};
    c.chart->reloadData();
    EXPECT_TRUE(label->isHidden());
    c.series->prices.clear();
    c.chart->reloadData();
    EXPECT_FALSE(label->isHidden()) << "a period without points shows it again";
}

TEST(LineChartView, LabelsEveryPointAfterTheSkippedOnesAndScalesTheValueAxis) {
    Chart c;
    c.series->prices = {380, 382.5, 390, 385, 384, 386, 388, 381, 383, 389, 387};
    struct Case {
        int skipped;
        std::vector<int> labelled;
    };
    // Labels fall on every (skipped + 1)th index from 0: skipping 4 of the 11 points gives 0, 5
    // and 10, and skipping 40 passes the end, leaving the first.
    for (const Case& k : {Case{0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, Case{4, {0, 5, 10}}, Case{40, {0}}}) {
        c.series->skipped = k.skipped;
        c.chart->reloadData();
        std::vector<int> labelled;
        for (const auto& label : c.chart->axisLabels())
            labelled.push_back(label.index);
        EXPECT_EQ(labelled, k.labelled) << k.skipped;
    }
    EXPECT_EQ(c.chart->axisLabels()[0].text, "1日");
    // The prices run from 380 to 390, and the axis reaches one further at both ends, so the line
    // does not touch its limits.
    EXPECT_EQ(c.chart->minimumValue(), 379);
    EXPECT_EQ(c.chart->maximumValue(), 391);
    EXPECT_EQ(c.chart->valueAxisLabels().front(), "379.00");
    EXPECT_EQ(c.chart->valueAxisLabels().back(), "391.00");
    ui::Rect plot = c.chart->plotRect();
    EXPECT_EQ(c.chart->pointLocation(0).x, plot.minX());
    EXPECT_EQ(c.chart->pointLocation(10).x, plot.maxX());
    // y grows downwards, so the 390 at index 2 must have a smaller y than the 380 at index 0.
    EXPECT_LT(c.chart->pointLocation(2).y, c.chart->pointLocation(0).y) << "higher prices stand higher";
}

TEST(LineChartView, AFingerPicksTheNearestPointAndReportsItsValue) {
    Chart c;
    c.series->prices = {380, 386.5, 390};
    c.chart->reloadData();
    ui::Point middle = c.chart->convertPointTo(c.chart->pointLocation(1), nullptr);
    // The touch lands 20 to the right of the middle point, which is still nearer than the last
    // one, so index 1 is picked.
    c.stage.window->touchBegan({middle.x + 20, middle.y}, 0);
    EXPECT_EQ(c.chart->touchedIndex(), 1);
    EXPECT_EQ(c.chart->popUpText(), "386.50元/克");
    c.stage.window->touchEnded({middle.x + 20, middle.y}, 0.1);
    // Lifting the finger clears the pop-up.
    EXPECT_EQ(c.chart->popUpText(), "");
    struct Case {
        const char* format;
        const char* text;
    };
    // Text around the conversion is kept and its precision obeyed. The last format does not take a
    // single double, so the chart falls back to two decimals.
    for (const Case& f : {Case{"%.2f", "386.50"}, Case{"约%.1f", "约386.5"}, Case{"%f", "386.500000"},
                          Case{"%s%n", "386.50"}}) {
        c.chart->valueFormat = f.format;
        EXPECT_EQ(c.chart->formatValue(386.5), f.text) << f.format;
    }
}
