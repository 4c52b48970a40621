/*
 * Draws a line chart back to front with cairo, taking geometry, colours and switches from the
 * chart and changing nothing in it. The points are worked out once in paint and shared by the area
 * fill and the line, which trace the same path, so the fill's edge and the stroke coincide.
 * Reference lines and axis labels are painted between those two, and the touched point's marker
 * and pop-up come last, over the rest. With no data, paint returns before any helper that needs a
 * point is reached.
 */
#include "platform/render/LineChartPainter.h"

#include "platform/ui/TextMeasurer.h"

#include <algorithm>

namespace render {

// Shared by popUpFrame, which measures the pop-up's text, and paintTouched, which draws it: both
// must use one font or the box no longer fits its text.
const ui::Font LineChartPainter::kLabelFont = ui::Font::systemFont(10);
const ui::Color LineChartPainter::kReferenceColor = ui::Color::white(0.85);

namespace {

constexpr double kAxisGap = 4;
constexpr double kPopUpPadding = 4;
constexpr double kPopUpGap = 8;
constexpr double kPopUpRadius = 4;

using Points = std::vector<ui::Point>;

Points locations(const kits::LineChartView& chart) {
    Points points;
    for (int i = 0; i < static_cast<int>(chart.values().size()); ++i)
        points.push_back(chart.pointLocation(i));
    return points;
}

// The line through the points as the current path: straight segments, or a Catmull-Rom curve turned
// into Bézier pieces, which passes through every point.
void linePath(cairo_t* cr, const Points& p, bool smooth) {
    // Needs at least one point, since the first is read unchecked. A single point leaves a bare
    // move with no segment.
    cairo_move_to(cr, p[0].x, p[0].y);
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (!smooth) {
            cairo_line_to(cr, p[i].x, p[i].y);
            continue;
        }
        // The neighbours on either side set the slope, and an end point stands in for its own
        // missing neighbour. With x at 0, 30 and 60, the first piece has before = 0 and after =
        // 60, so its control points lie at 0 + 30/6 = 5 and 30 - 60/6 = 20.
        const ui::Point& before = p[i > 1 ? i - 2 : 0];
        const ui::Point& after = p[std::min(i + 1, p.size() - 1)];
        cairo_curve_to(cr, p[i - 1].x + (p[i].x - before.x) / 6, p[i - 1].y + (p[i].y - before.y) / 6,
                       p[i].x - (after.x - p[i - 1].x) / 6, p[i].y - (after.y - p[i - 1].y) / 6, p[i].x,
                       p[i].y);
    }
}

void paintFills(const kits::LineChartView& chart, Canvas& canvas, const Points& points) {
    ui::Rect plot = chart.plotRect();
    cairo_t* cr = canvas.cr();
    // The upper colour covers the whole plot and the area below the line goes over it, so a
    // translucent lower fill lets the upper colour through.
    canvas.fillRect(plot, chart.fillAbove);
    linePath(cr, points, chart.smoothCurve);
    // Drops from the last point to the plot's bottom and runs back under the first, which closes
    // the line into an area. A single point encloses nothing.
    cairo_line_to(cr, points.back().x, plot.maxY());
    cairo_line_to(cr, points.front().x, plot.maxY());
    cairo_close_path(cr);
    if (chart.gradientBelow) {
        // Spans the plot's full height, not the line's, so a given height has the same shade
        // whatever the values are.
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, plot.minY(), 0, plot.maxY());
        for (auto [offset, color] :
             {std::pair{0.0, chart.gradientBelow->from}, {1.0, chart.gradientBelow->to}})
            cairo_pattern_add_color_stop_rgba(gradient, offset, color.red(), color.green(), color.blue(),
                                              color.alpha());
        cairo_set_source(cr, gradient);
        // The context took its own reference in cairo_set_source, so this gives up just the one
        // from creation.
        cairo_pattern_destroy(gradient);
    } else {
        canvas.setSource(chart.fillBelow);
    }
    cairo_fill(cr);
}

void paintReferences(const kits::LineChartView& chart, Canvas& canvas) {
    ui::Rect plot = chart.plotRect();
    const ui::Color& color = LineChartPainter::kReferenceColor;
    double width = canvas.hairline() * 2;
    // Step 0 would be the plot's bottom edge, which belongs to the reference frame; the last step
    // lands on the top edge.
    if (chart.showsValueReferenceLines)
        for (int step = 1; step <= kits::LineChartView::kValueAxisSteps; ++step) {
            double y = plot.maxY() - plot.height() * step / kits::LineChartView::kValueAxisSteps;
            canvas.line({plot.minX(), y}, {plot.maxX(), y}, color, width);
        }
    if (chart.showsLabelReferenceLines)
        for (const auto& label : chart.axisLabels()) {
            double x = chart.pointLocation(label.index).x;
            canvas.line({x, plot.minY()}, {x, plot.maxY()}, color, width);
        }
    if (chart.showsReferenceFrame) {
        canvas.line({plot.minX(), plot.minY()}, {plot.minX(), plot.maxY()}, color, width);
        canvas.line({plot.minX(), plot.maxY()}, {plot.maxX(), plot.maxY()}, color, width);
        if (chart.showsReferenceFrameRightLine)
            canvas.line({plot.maxX(), plot.minY()}, {plot.maxX(), plot.maxY()}, color, width);
    }
}

void paintAxes(const kits::LineChartView& chart, Canvas& canvas) {
    ui::Rect plot = chart.plotRect();
    double width = chart.bounds().width();
    if (chart.showsValueAxis) {
        auto labels = chart.valueAxisLabels();
        for (std::size_t step = 0; step < labels.size(); ++step) {
            // The labels run from the bottom up with one gap fewer than labels: in a plot from y =
            // 10 to 110 with five labels, step 2 stands at 110 - 100 * 2 / 4 = 60.
            double y = plot.maxY() - plot.height() * static_cast<double>(step) / (labels.size() - 1);
            TextBlock text = canvas.text(labels[step], LineChartPainter::kLabelFont, plot.minX() - kAxisGap,
                                         ui::TextAlignment::Right);
            // Keeps the lowest label from hanging below the plot: 12 high at y = 110 it would
            // start at 104, and is moved up to 98. The inner max keeps the upper bound from
            // dropping under 0, as std::clamp requires.
            double top =
                std::clamp(y - text.size().height / 2, 0.0, std::max(0.0, plot.maxY() - text.size().height));
            text.draw(canvas.cr(), {0, top}, chart.labelColor);
        }
    }
    if (chart.showsLabelAxis)
        for (const auto& label : chart.axisLabels()) {
            TextBlock text = canvas.text(label.text, LineChartPainter::kLabelFont);
            double textWidth = text.size().width;
            // Kept whole inside the chart at its ends.
            double x = std::clamp(chart.pointLocation(label.index).x - textWidth / 2, 0.0,
                                  std::max(0.0, width - textWidth));
            text.draw(canvas.cr(), {x, plot.maxY() + kAxisGap}, chart.labelColor);
        }
}

void paintLine(const kits::LineChartView& chart, Canvas& canvas, const Points& points) {
    ui::Color color = chart.lineColor.withAlpha(chart.lineColor.alpha() * chart.lineAlpha);
    cairo_t* cr = canvas.cr();
    if (points.size() > 1) {
        linePath(cr, points, chart.smoothCurve);
        canvas.setSource(color);
        cairo_set_line_width(cr, chart.lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    if (chart.showsDots || points.size() == 1)
        for (const ui::Point& point : points)
            canvas.fillCircle(point, std::max(2.0, chart.lineWidth * 1.5), color);
}

void paintTouched(const kits::LineChartView& chart, Canvas& canvas) {
    auto index = chart.touchedIndex();
    if (!index) return;
    ui::Rect plot = chart.plotRect();
    ui::Point point = chart.pointLocation(*index);
    canvas.line({point.x, plot.minY()}, {point.x, plot.maxY()}, chart.lineColor.withAlpha(0.5), 1);
    canvas.fillCircle(point, 4, ui::Color::whiteColor());
    canvas.strokeCircle(point, 4, chart.lineColor, 2);
    ui::Rect box = LineChartPainter::popUpFrame(chart);
    if (box.isEmpty()) return;
    canvas.fillRect(box, ui::Color::whiteColor(), kPopUpRadius);
    canvas.strokeRect(box, chart.lineColor, 1, kPopUpRadius);
    canvas.drawCentredText(chart.popUpText(), LineChartPainter::kLabelFont, chart.labelColor, box);
}

} // namespace

ui::Rect LineChartPainter::popUpFrame(const kits::LineChartView& chart) {
    auto index = chart.touchedIndex();
    if (!index || !chart.showsPopUp) return {};
    ui::Size text = ui::TextMeasurer::measure(chart.popUpText(), kLabelFont);
    ui::Size size{text.width + 2 * kPopUpPadding, text.height + 2 * kPopUpPadding};
    ui::Size bounds = chart.bounds().size;
    ui::Point point = chart.pointLocation(*index);
    // Above the point, or below it where there is no room above; whole inside the chart.
    double y = point.y - kPopUpGap - size.height;
    // With the point at y = 12 and a box 20 high, y comes to 12 - 8 - 20 = -16, so the box starts
    // at 20 instead.
    if (y < 0) y = point.y + kPopUpGap;
    double x = std::clamp(point.x - size.width / 2, 0.0, std::max(0.0, bounds.width - size.width));
    return {x, std::clamp(y, 0.0, std::max(0.0, bounds.height - size.height)), size.width, size.height};
}

void LineChartPainter::paint(const kits::LineChartView& chart, Canvas& canvas) {
    if (!chart.hasData()) return;
    Points points = locations(chart);
    // Keeps the source, line width and line join set by the helpers from reaching whatever is
    // drawn next.
    canvas.save();
    paintFills(chart, canvas, points);
    paintReferences(chart, canvas);
    paintAxes(chart, canvas);
    paintLine(chart, canvas, points);
    paintTouched(chart, canvas);
    canvas.restore();
}

} // namespace render
