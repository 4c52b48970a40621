/*
 * Draws the status bar from left to right around one middle line, in a single ink chosen from the
 * style. The time, the activity flag and the size come from the caller, while signal strength,
 * carrier, battery level and its text are fixed here. Positions are plain offsets from the left
 * edge, the centre and the right edge, so changing one item's size means adjusting its neighbours
 * by hand.
 */
#include "platform/render/StatusBarPainter.h"

#include <cmath>

namespace render {

namespace {

const ui::Font kFont = ui::Font::systemFont(12);
const ui::Font kTimeFont = ui::Font::boldSystemFont(12);

void paintSignal(Canvas& canvas, double y, const ui::Color& ink) {
    // Four full dots and a faint fifth, centred at x = 9, 15.5, 22, 28.5 and 35.
    for (int i = 0; i < 5; ++i)
        canvas.fillCircle({9.0 + i * 6.5, y}, 2.6, i < 4 ? ink : ink.withAlpha(0.25));
}

// The spinning wheel, drawn still: twelve spokes fading round the circle.
void paintActivity(Canvas& canvas, ui::Point centre, const ui::Color& ink) {
    for (int i = 0; i < 12; ++i) {
        double angle = i * M_PI / 6;
        ui::Point inner{centre.x + 2.5 * std::cos(angle), centre.y + 2.5 * std::sin(angle)};
        ui::Point outer{centre.x + 5.5 * std::cos(angle), centre.y + 5.5 * std::sin(angle)};
        // Opacity grows from 0.25 at the first spoke to 1 at the twelfth.
        canvas.line(inner, outer, ink.withAlpha(0.25 + 0.75 * i / 11.0), 1.2);
    }
}

void paintBattery(Canvas& canvas, double right, double y, const ui::Color& ink) {
    // The body ends 3 short of `right`, leaving room for the small terminal, which ends 1 short of
    // it.
    ui::Rect body{right - 27, y - 5.5, 24, 11};
    canvas.strokeRect(body, ink, 1, 2.5);
    canvas.fillRect(body.insetBy({2, 2, 2, 2}), ink, 1);
    canvas.fillRect({body.maxX() + 0.5, y - 2, 1.5, 4}, ink, 0.75);
}

} // namespace

void StatusBarPainter::paint(Canvas& canvas, double width, double height, const std::string& time,
                             bool networkActivity, ui::StatusBarStyle style) {
    const ui::Color ink =
        style == ui::StatusBarStyle::LightContent ? ui::Color::whiteColor() : ui::Color::black();
    double mid = height / 2;
    paintSignal(canvas, mid, ink);
    TextBlock carrier = canvas.text("中国移动", kFont);
    ui::Size carrierSize = carrier.size();
    // 7 past the centre of the last signal dot: 35 + 7 = 42. It has to follow the spacing in
    // paintSignal.
    double x = 9 + 4 * 6.5 + 7;
    carrier.draw(canvas.cr(), {x, mid - carrierSize.height / 2}, ink);
    if (networkActivity) paintActivity(canvas, {x + carrierSize.width + 10, mid}, ink);
    canvas.drawCentredText(time, kTimeFont, ink, {width / 2 - 40, 0, 80, height});
    paintBattery(canvas, width - 5, mid, ink);
    TextBlock level = canvas.text("100%", kFont);
    ui::Size levelSize = level.size();
    // The text ends at width - 36, 4 before the battery, whose left edge is at width - 5 - 27 =
    // width - 32.
    level.draw(canvas.cr(), {width - 36 - levelSize.width, mid - levelSize.height / 2}, ink);
}

} // namespace render
