#pragma once

#include "platform/render/Canvas.h"

#include "platform/kits/LineChartView.h"

namespace render {

// Paints a line chart from what it holds: the fills above and below the line, the reference frame and
// lines asked for, the value axis' labels on the left and the point labels under the plot, the line
// (straight or smoothed through every point) with its dots, and the touched point with its pop-up.
// Without points it paints nothing of its own: its no-data label is a subview.
class LineChartPainter {
public:
    static void paint(const kits::LineChartView& chart, Canvas& canvas);
    // Where the pop-up of the touched point stands (empty when nothing is touched or shown).
    static ui::Rect popUpFrame(const kits::LineChartView& chart);

    static const ui::Font kLabelFont;
    static const ui::Color kReferenceColor;
};

} // namespace render
