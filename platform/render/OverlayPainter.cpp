/*
 * Paints the progress overlay, the refresh indicator, the error mark and the lines between alert
 * buttons. For the progress overlay, layout first measures the parts and stacks them in a centred
 * box, and paint then draws into those places, building its text specs with the same helpers so
 * that measured and drawn text agree. A custom view is painted through the ViewPainter at the
 * place layout gave it, and paintedByParent identifies that view so it can be told apart from
 * ordinary subviews. The progress overlay and the refresh control share one wheel drawing.
 */
#include "platform/render/OverlayPainter.h"

#include "platform/render/ViewPainter.h"

#include <algorithm>
#include <cmath>

namespace render {

const ui::Color OverlayPainter::kBoxColor = ui::Color::black().withAlpha(0.8);

namespace {

constexpr double kPadding = 4;
constexpr double kBoxRadius = 10;

ui::TextLayoutSpec labelSpec(const kits::ProgressHUD& hud, double maxWidth) {
    ui::TextLayoutSpec spec;
    spec.text = ui::AttributedString(hud.labelText);
    spec.font = hud.labelFont;
    spec.maxWidth = maxWidth;
    spec.maxLines = 1;
    spec.lineBreak = ui::LineBreakMode::TruncateTail;
    spec.alignment = ui::TextAlignment::Center;
    return spec;
}

// Sets no line limit and wraps at words, so the width decides where lines break and how high the
// text is. Measuring and drawing must therefore pass the same width.
ui::TextLayoutSpec detailsSpec(const kits::ProgressHUD& hud, double maxWidth) {
    ui::TextLayoutSpec spec;
    spec.text = ui::AttributedString(hud.detailsLabelText);
    spec.font = hud.detailsLabelFont;
    spec.maxWidth = maxWidth;
    spec.lineBreak = ui::LineBreakMode::WordWrap;
    spec.alignment = ui::TextAlignment::Center;
    return spec;
}

// A zero size means no indicator: layout then gives it neither room nor padding. That covers the
// other modes and a custom mode with no view set.
ui::Size indicatorSize(const kits::ProgressHUD& hud) {
    if (hud.mode == kits::ProgressHUD::Mode::Indeterminate)
        return {OverlayPainter::kIndicatorSize, OverlayPainter::kIndicatorSize};
    if (hud.mode == kits::ProgressHUD::Mode::CustomView && hud.customView)
        return hud.customView->frame().size;
    return {0, 0};
}

// The activity wheel, drawn still: twelve spokes fading round the circle.
void paintWheel(Canvas& canvas, ui::Point centre, double radius, const ui::Color& color) {
    for (int i = 0; i < 12; ++i) {
        // Begins at twelve o'clock and goes clockwise, as y grows downwards. Opacity falls from
        // full to 1 - 11 * 0.07 = 0.23 of the colour's own.
        double angle = i * M_PI / 6 - M_PI / 2;
        ui::Point inner{centre.x + radius / 2 * std::cos(angle), centre.y + radius / 2 * std::sin(angle)};
        ui::Point outer{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
        canvas.line(inner, outer, color.withAlpha(color.alpha() * (1.0 - i * 0.07)), radius / 5);
    }
}

} // namespace

OverlayPainter::HudLayout OverlayPainter::layout(const kits::ProgressHUD& hud) {
    ui::Size bounds = hud.bounds().size;
    // Leaves two margins inside the box and two outside it: 320 wide with a margin of 20 allows
    // 240 of text, hence a box of at most 280 for text alone. The floor of 1 keeps the width
    // positive in a very narrow overlay.
    double maxWidth = std::max(1.0, bounds.width - 4 * hud.margin);
    ui::Size indicator = indicatorSize(hud);
    ui::Size label = hud.labelText.empty() ? ui::Size{} : ui::TextMeasurer::measure(labelSpec(hud, maxWidth));
    ui::Size details =
        hud.detailsLabelText.empty() ? ui::Size{} : ui::TextMeasurer::measure(detailsSpec(hud, maxWidth));

    double width = std::max({indicator.width, label.width, details.width});
    double height = indicator.height;
    // Padding goes only between parts that are there: an indicator of 37 and a label of 20 make 37
    // + 4 + 20 = 61, while a label alone stays 20.
    for (double part : {label.height, details.height})
        if (part > 0) height += (height > 0 ? kPadding : 0) + part;
    ui::Size box{width + 2 * hud.margin, height + 2 * hud.margin};
    HudLayout layout;
    layout.box = {(bounds.width - box.width) / 2 + hud.xOffset,
                  (bounds.height - box.height) / 2 + hud.yOffset, box.width, box.height};
    double y = layout.box.y() + hud.margin;
    // Places parts from the top down, moving y past each one. An empty part gets an empty
    // rectangle and leaves y alone, so the order of the calls below is the order on screen.
    auto place = [&](ui::Size size) {
        if (size.height <= 0) return ui::Rect{layout.box.midX(), y, 0, 0};
        // y is past the first position only once a part has been placed. This must match the
        // padding rule used for the height, or the parts would no longer fill the box exactly.
        if (y > layout.box.y() + hud.margin) y += kPadding;
        ui::Rect r{layout.box.midX() - size.width / 2, y, size.width, size.height};
        y += size.height;
        return r;
    };
    layout.indicator = place(indicator);
    layout.label = place(label);
    layout.details = place(details);
    return layout;
}

void OverlayPainter::paint(const kits::ProgressHUD& hud, ViewPainter& painter) {
    Canvas& canvas = painter.canvas();
    if (hud.dimBackground) canvas.fillRect({{0, 0}, hud.bounds().size}, ui::Color::black().withAlpha(0.3));
    HudLayout parts = layout(hud);
    canvas.fillRect(parts.box, kBoxColor, kBoxRadius);
    if (hud.mode == kits::ProgressHUD::Mode::Indeterminate)
        paintWheel(canvas, parts.indicator.center(), 14, ui::Color::whiteColor());
    else if (hud.mode == kits::ProgressHUD::Mode::CustomView && hud.customView)
        painter.paintAt(*hud.customView, parts.indicator.origin);
    double maxWidth = std::max(1.0, hud.bounds().width() - 4 * hud.margin);
    ui::Color white = ui::Color::whiteColor();
    // One point of slack over the measured width, so that rounding does not make the single line
    // truncate.
    if (!hud.labelText.empty())
        canvas.text(labelSpec(hud, parts.label.width() + 1)).draw(canvas.cr(), parts.label.origin, white);
    if (!hud.detailsLabelText.empty()) {
        // Laid out in the width it was measured in, so that its lines break alike, then centred.
        TextBlock details = canvas.text(detailsSpec(hud, maxWidth));
        // The block is as wide as maxWidth, not as the measured text, so it starts further left:
        // for a box centred on 160 and a maxWidth of 240, at 40.
        details.draw(canvas.cr(), {parts.box.midX() - maxWidth / 2, parts.details.y()}, white);
    }
}

ui::Point OverlayPainter::refreshIndicatorCentre(const kits::RefreshControl& control) {
    const auto& label = control.stateLabel();
    double textWidth =
        label->text().empty() ? 0 : ui::TextMeasurer::measure(label->text(), label->font()).width;
    ui::Rect frame = label->frame();
    // Takes the text to be centred in its label: with the middle at 160 and text 80 wide, the
    // indicator is centred at 160 - 40 - 20 = 100.
    return {frame.midX() - textWidth / 2 - 20, frame.midY()};
}

void OverlayPainter::paint(const kits::RefreshControl& control, Canvas& canvas) {
    using State = kits::RefreshControl::State;
    if (control.state() == State::NoMoreData) return;
    ui::Point centre = refreshIndicatorCentre(control);
    ui::Color ink = control.stateLabel()->textColor();
    if (control.isRefreshing()) return paintWheel(canvas, centre, 9, ink);
    // An arrow pointing the way to pull, turned round once letting go would start the refresh.
    bool header = control.className() == "RefreshHeader";
    // 1 points down and -1 up. A header points down until it reaches Pulling, then up; any other
    // control does the reverse.
    double way = (control.state() == State::Pulling) == header ? -1 : 1;
    canvas.line({centre.x, centre.y - 8 * way}, {centre.x, centre.y + 8 * way}, ink, 1.5);
    canvas.line({centre.x - 5, centre.y + 3 * way}, {centre.x, centre.y + 8 * way}, ink, 1.5);
    canvas.line({centre.x + 5, centre.y + 3 * way}, {centre.x, centre.y + 8 * way}, ink, 1.5);
}

void OverlayPainter::paint(const kits::ErrorMarkView& mark, Canvas& canvas) {
    ui::Size size = mark.bounds().size;
    double inset = size.width * 0.22;
    ui::Color white = ui::Color::whiteColor();
    // Half of the 2-wide stroke lies outside the radius, so pulling it in by 1.5 keeps the ring
    // within the view's width.
    canvas.strokeCircle({size.width / 2, size.height / 2}, size.width / 2 - 1.5, white, 2);
    canvas.line({inset, inset}, {size.width - inset, size.height - inset}, white, 2.5);
    canvas.line({size.width - inset, inset}, {inset, size.height - inset}, white, 2.5);
}

bool OverlayPainter::paintedByParent(const ui::View& parent, const ui::View& subview) {
    // Compares identity, not contents; a parent of another type, or an overlay without a custom
    // view, gives false.
    auto* hud = dynamic_cast<const kits::ProgressHUD*>(&parent);
    return hud && hud->customView.get() == &subview;
}

void OverlayPainter::paintSeparators(const ui::AlertView& alert, Canvas& canvas) {
    const ui::Color line = ui::Color::black().withAlpha(0.2);
    double hair = canvas.hairline();
    for (int i = 0; i < alert.numberOfButtons(); ++i) {
        const auto& button = alert.buttonAtIndex(i);
        if (!button || !button->superviewPointer()) continue;
        const ui::View& box = *button->superviewPointer();
        // A button's frame is relative to the view holding it, so that view's origin is added. One
        // step is enough only while that view sits directly in the alert.
        ui::Rect frame = button->frame().offsetBy(box.frame().x(), box.frame().y());
        canvas.fillRect({frame.minX(), frame.minY(), frame.width(), hair}, line);
        // Each button gets a line along its top, but a left one only when it starts more than a
        // point inside the box, so side-by-side buttons are divided and the box's own edge stays
        // bare.
        if (frame.minX() > box.frame().minX() + 1)
            canvas.fillRect({frame.minX(), frame.minY(), hair, frame.height()}, line);
    }
}

} // namespace render
