/*
 * Draws four controls out of plain fills, strokes and lines, reading their values afresh at each
 * call. Coordinates start at the control's own top left corner. Later shapes cover earlier ones,
 * so the order of the calls matters: tracks and selections come before thumbs, titles and
 * outlines. Colours the control leaves unset fall back to fixed defaults, while the segmented
 * control and the stepper take theirs from ViewPainter::tintOf.
 */
#include "platform/render/ControlPainter.h"

#include "platform/render/ViewPainter.h"

#include <algorithm>

namespace render {

const ui::Color ControlPainter::kSwitchOnTint = ui::Color::rgb(76, 217, 100);

namespace {

constexpr double kDotDiameter = 7;
constexpr double kDotPitch = 16;
const ui::Font kSegmentFont = ui::Font::systemFont(13);

// Multiplies the alpha rather than replacing it, so a half transparent colour stays fainter than a
// solid one: 0.5 becomes 0.225, 1 becomes 0.45.
ui::Color dimmedWhenDisabled(const ui::Control& control, const ui::Color& color) {
    return control.isEnabled() ? color : color.withAlpha(color.alpha() * 0.45);
}

} // namespace

// Uses the switch's fixed size, not its bounds.
void ControlPainter::paint(const ui::Switch& control, Canvas& canvas) {
    ui::Rect track{{0, 0}, {ui::Switch::kWidth, ui::Switch::kHeight}};
    double radius = track.height() / 2;
    if (control.isOn()) {
        canvas.fillRect(track, dimmedWhenDisabled(control, control.onTintColor.value_or(kSwitchOnTint)),
                        radius);
    } else {
        canvas.fillRect(track, ui::Color::whiteColor(), radius);
        canvas.strokeRect(track, dimmedWhenDisabled(control, ui::Color::white(0.9)), 1.5, radius);
    }
    double thumbRadius = radius - 2;
    // The thumb's centre lies one track radius from the end it rests at, which leaves a gap of 2
    // points around it.
    double x = control.isOn() ? track.maxX() - radius : radius;
    // The shadow is the same circle 1 point lower; drawn first, it shows only as a thin crescent
    // under the thumb.
    canvas.fillCircle({x, radius + 1}, thumbRadius, ui::Color::black().withAlpha(0.12));
    canvas.fillCircle({x, radius}, thumbRadius, control.thumbTintColor.value_or(ui::Color::whiteColor()));
    canvas.strokeCircle({x, radius}, thumbRadius, ui::Color::black().withAlpha(0.08), 0.5);
}

void ControlPainter::paint(const ui::PageControl& control, Canvas& canvas) {
    int pages = control.numberOfPages();
    if (pages <= 0 || (pages == 1 && control.hidesForSinglePage)) return;
    ui::Size size = control.bounds().size;
    double width = (pages - 1) * kDotPitch + kDotDiameter;
    // Centre of the first dot. Three pages span 2 * 16 + 7 = 39, so in a width of 100 the dots are
    // centred at 34, 50 and 66.
    double x = (size.width - width) / 2 + kDotDiameter / 2;
    for (int i = 0; i < pages; ++i, x += kDotPitch) {
        bool current = i == control.currentPage();
        ui::Color color = current ? control.currentPageIndicatorTintColor.value_or(ui::Color::whiteColor())
                                  : control.pageIndicatorTintColor.value_or(ui::Color::white(1, 0.35));
        canvas.fillCircle({x, size.height / 2}, kDotDiameter / 2, color);
    }
}

void ControlPainter::paint(const ui::SegmentedControl& control, Canvas& canvas) {
    int count = control.numberOfSegments();
    ui::Rect rect{{0, 0}, control.bounds().size};
    ui::Color tint = dimmedWhenDisabled(control, ViewPainter::tintOf(control));
    constexpr double radius = 4;
    // An empty control shows just its outline, and the division by the count below is avoided.
    if (count == 0) {
        canvas.strokeRect(rect, tint, 1, radius);
        return;
    }
    double width = rect.width() / count;
    for (int i = 0; i < count; ++i) {
        ui::Rect segment{i * width, 0, width, rect.height()};
        bool selected = i == control.selectedSegmentIndex();
        if (selected) {
            // The clip rounds the outer corners of a first or last segment; the restore lifts it
            // before the divider and title are drawn.
            canvas.save();
            canvas.clip(rect, radius);
            canvas.fillRect(segment, tint);
            canvas.restore();
        }
        // Each segment draws the divider on its left, so the first has none.
        if (i > 0) canvas.line({segment.minX(), 0}, {segment.minX(), rect.height()}, tint, 1);
        canvas.drawCentredText(control.titleForSegment(i), kSegmentFont,
                               selected ? ui::Color::whiteColor() : tint, segment.insetBy({0, 4, 0, 4}));
    }
    // Comes last so that the outline lies over the selected segment's fill.
    canvas.strokeRect(rect, tint, 1, radius);
}

void ControlPainter::paint(const ui::Stepper& control, Canvas& canvas) {
    ui::Rect rect{{0, 0}, control.bounds().size};
    ui::Color tint = ViewPainter::tintOf(control);
    ui::Color dim = tint.withAlpha(0.3);
    double half = rect.width() / 2;
    canvas.strokeRect(rect, tint, 1, 4);
    canvas.line({half, 0}, {half, rect.height()}, tint, 1);
    // Half the length of a sign's strokes: 7 from a height of 28 up, less below it, such as 5 at
    // 20.
    double arm = std::min(7.0, rect.height() / 4);
    ui::Point minus{half / 2, rect.midY()};
    ui::Point plus{half * 1.5, rect.midY()};
    // A sign fades when the value has reached the limit on its side.
    ui::Color minusColor = control.value() > control.minimumValue ? tint : dim;
    ui::Color plusColor = control.value() < control.maximumValue ? tint : dim;
    canvas.line({minus.x - arm, minus.y}, {minus.x + arm, minus.y}, minusColor, 1.5);
    canvas.line({plus.x - arm, plus.y}, {plus.x + arm, plus.y}, plusColor, 1.5);
    canvas.line({plus.x, plus.y - arm}, {plus.x, plus.y + arm}, plusColor, 1.5);
}

} // namespace render
