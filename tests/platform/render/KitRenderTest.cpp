/*
 * Paints a line chart into a frame and checks the pixels against the geometry that the chart and
 * its painter report. A small data source feeds the chart its values; point locations, plot area
 * and pop-up frame are converted from chart to window coordinates before pixels are looked for
 * there. One test takes a chart with points through the time before, during and after a touch, the
 * other a chart whose data source is empty. Pixels are counted at scale 2 because the fixture
 * paints at that scale by default.
 */
#include "tests/platform/render/RenderFixture.h"

#include "platform/render/LineChartPainter.h"

#include "platform/kits/LineChartView.h"

#include <string>
#include <vector>

namespace {

class KitRenderTest : public RenderFixture {
protected:
    // The status bar is left out so that its ink can't enter the pixel counts, one of which takes
    // in the whole window.
    void SetUp() override {
        RenderFixture::SetUp();
        renderer.options.statusBar = false;
    }

    // A region of points around `centre` holds a pixel near `colour`.
    static bool inkNear(const render::Frame& frame, ui::Point centre, std::uint32_t colour,
                        double reach = 3) {
        // The default reach of 3 gives a square 6 points wide, 12 by 12 pixels at scale 2. One
        // pixel within 40 per channel is enough.
        return countPixels(frame, {centre.x - reach, centre.y - reach, 2 * reach, 2 * reach}, 2,
                           [colour](std::uint32_t p) { return near(rgb(p), colour, 40); }) > 0;
    }
    // Red is ignored, so the line colour 0xE60000 counts as dark just like black text.
    static bool dark(std::uint32_t pixel) {
        return (rgb(pixel) & 0xFF) < 0x80 && ((rgb(pixel) >> 8) & 0xFF) < 0x80;
    }
};

class Prices : public kits::LineChartDataSource {
public:
    std::vector<double> values;
    int numberOfPoints(kits::LineChartView&) override { return static_cast<int>(values.size()); }
    double valueForPoint(kits::LineChartView&, int index) override {
        // The index isn't checked: it must lie below the number of points, and an empty list has
        // no valid index.
        return values[static_cast<std::size_t>(index)];
    }
    std::string labelForPoint(kits::LineChartView&, int index) override {
        return std::to_string(index + 1) + "日";
    }
    int pointsSkippedBetweenLabels(kits::LineChartView&) override { return 1; }
};

const ui::Color kLine = ui::Color::rgb(230, 0, 0);

// The line runs through every point where the chart's state puts it, straight or smoothed; the axes'
// labels stand beside and under the plot; a finger on a point shows its value in a pop-up.
TEST_F(KitRenderTest, LineChartDrawsItsLineAxesAndTouchedValue) {
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smoothed" : "straight");
        std::shared_ptr<ui::View> ground;
        auto window = plainWindow(ground);
        window->setFrame({0, 0, 320, 220});
        ground->setFrame(window->bounds());
        auto prices = std::make_shared<Prices>();
        prices->values = {380, 390, 384, 388, 381};
        auto chart = ui::make<kits::LineChartView>(ui::Rect{10, 10, 300, 200});
        chart->setDataSource(prices);
        chart->lineColor = kLine;
        chart->lineWidth = 2;
        chart->smoothCurve = smooth;
        chart->popUpSuffix = "元/克";
        ground->addSubview(chart);
        chart->reloadData();
        render::Frame frame = paint(*window);
        keep(frame, smooth ? "chart-smooth.png" : "chart.png");

        // The frame is read in window points: with the chart placed at (10, 10), its own point (0,
        // 0) becomes (10, 10).
        auto inWindow = [&](ui::Point p) { return chart->convertPointTo(p, nullptr); };
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(inkNear(frame, inWindow(chart->pointLocation(i)), hex(kLine))) << "point " << i;
        // A smoothed curve may leave the straight chord between two points, so midpoints are
        // checked for the straight line alone.
        if (!smooth)
            for (int i = 0; i < 4; ++i) {
                ui::Point a = chart->pointLocation(i), b = chart->pointLocation(i + 1);
                EXPECT_TRUE(inkNear(frame, inWindow({(a.x + b.x) / 2, (a.y + b.y) / 2}), hex(kLine), 2))
                    << "between points " << i << " and " << i + 1;
            }
        ui::Rect plot = chart->plotRect();
        ui::Rect valueAxis = chart->convertRectTo({0, 0, plot.minX(), plot.maxY()}, nullptr);
        ui::Rect labelAxis = chart->convertRectTo({0, plot.maxY(), 300, 200 - plot.maxY()}, nullptr);
        EXPECT_GT(countPixels(frame, valueAxis, 2, dark), 60) << "the value labels";
        EXPECT_GT(countPixels(frame, labelAxis, 2, dark), 60) << "the point labels";
        EXPECT_TRUE(render::LineChartPainter::popUpFrame(*chart).isEmpty());

        ui::Point touched = inWindow(chart->pointLocation(3));
        window->touchBegan(touched, 0);
        ASSERT_EQ(chart->touchedIndex(), 3);
        ui::Rect popUp = chart->convertRectTo(render::LineChartPainter::popUpFrame(*chart), nullptr);
        EXPECT_TRUE(window->bounds().contains(popUp.origin) &&
                    window->bounds().contains({popUp.maxX(), popUp.maxY()}));
        render::Frame showing = paint(*window);
        keep(showing, smooth ? "chart-smooth-touched.png" : "chart-touched.png");
        // Line pixels under the pop-up may already count as dark, so the same rectangle is counted
        // in both frames and the gain stands for the text.
        int before = countPixels(frame, popUp, 2, dark), after = countPixels(showing, popUp, 2, dark);
        EXPECT_GT(after, before + 40) << "the value \"" << chart->popUpText() << "\" in its pop-up";

        window->touchEnded(touched, 0.1);
        EXPECT_TRUE(sameFrames(paint(*window), frame)) << "the pop-up goes with the finger";
    }
}

// Without points the chart shows its no-data text and nothing else: no line, no axis labels.
TEST_F(KitRenderTest, LineChartWithoutPointsShowsOnlyItsNoDataText) {
    std::shared_ptr<ui::View> ground;
    auto window = plainWindow(ground);
    auto chart = ui::make<kits::LineChartView>(ui::Rect{0, 0, 200, 120});
    chart->lineColor = kLine;
    chart->showsReferenceFrame = true;
    auto prices = std::make_shared<Prices>();
    chart->setDataSource(prices);
    ground->addSubview(chart);
    chart->reloadData();
    render::Frame frame = paint(*window);

    ui::Rect text{50, 40, 100, 40};
    auto inked = [](std::uint32_t p) { return rgb(p) != 0xFFFFFF; };
    EXPECT_GT(countPixels(frame, text, 2, inked), 40) << "没有数据";
    // The rectangle lies inside the window, so equal counts mean that no pixel outside it differs
    // from white, even with the reference frame switched on.
    EXPECT_EQ(countPixels(frame, window->bounds(), 2, inked), countPixels(frame, text, 2, inked));
}

} // namespace
