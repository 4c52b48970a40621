/*
 * Draws the nine-node pattern lock, its small preview and the highlighted band of a label, each
 * from the view's current state. The lock and the preview number their nodes 1 to 9; the lock asks
 * its view for the centres, while the preview works out its own grid. The band relies on
 * LabelPainter's layout to fall exactly on the label's text.
 */
#include "platform/render/LockPainter.h"

#include "platform/render/LabelPainter.h"
#include "platform/render/ViewPainter.h"

#include <algorithm>

namespace render {

const ui::Color LockPainter::kRingColor = ui::Color::white(0.8);
const ui::Color LockPainter::kSelectedColor = ui::Color::rgb(34, 172, 238);
const ui::Color LockPainter::kErrorColor = ui::Color::rgb(254, 82, 92);

void LockPainter::paint(const kits::GestureLockView& lock, Canvas& canvas) {
    ui::Size size = lock.bounds().size;
    // Each node has a third of the shorter side: 300 gives cells of 100 and a radius of 35.
    double radius = std::min(size.width, size.height) / 3 * 0.35;
    const std::string& drawn = lock.selectedNodes();
    // An error outranks the tint, and the fixed colour serves when no tint is inherited.
    ui::Color active =
        lock.isShowingError() ? kErrorColor : ViewPainter::inheritedTint(lock).value_or(kSelectedColor);
    // The pattern is a string of digits in drawing order, so "125" joins 1 to 2 and 2 to 5. Lines
    // go first so that the nodes lie over them.
    for (std::size_t i = 1; i < drawn.size(); ++i)
        canvas.line(lock.nodeCenter(drawn[i - 1] - '0'), lock.nodeCenter(drawn[i] - '0'),
                    active.withAlpha(0.8), 4);
    for (int node = 1; node <= 9; ++node) {
        ui::Point centre = lock.nodeCenter(node);
        bool selected = drawn.find(static_cast<char>('0' + node)) != std::string::npos;
        if (!selected) {
            canvas.strokeCircle(centre, radius, kRingColor, 1.5);
            continue;
        }
        canvas.fillCircle(centre, radius, active.withAlpha(0.12));
        canvas.strokeCircle(centre, radius, active, 2);
        canvas.fillCircle(centre, radius * 0.3, active);
    }
}

void LockPainter::paint(const kits::LockPreviewView& preview, Canvas& canvas) {
    ui::Size size = preview.bounds().size;
    double pitch = std::min(size.width, size.height) / 3;
    double radius = pitch * 0.3;
    for (int node = 1; node <= 9; ++node) {
        // Nodes run row by row: in a 30 by 30 view, node 6 has column 2 and row 1, so its centre
        // is (25, 15).
        int column = (node - 1) % 3, row = (node - 1) / 3;
        ui::Point centre{pitch * (column + 0.5), pitch * (row + 0.5)};
        if (preview.isMarked(node))
            canvas.fillCircle(centre, radius, kSelectedColor);
        else
            canvas.strokeCircle(centre, radius, kRingColor, 1);
    }
}

void LockPainter::paint(const kits::HighlightLabel& label, Canvas& canvas) {
    if (!label.isHighlightMoving() || !label.highlightColor || label.text().empty()) return;
    // The band stands still in the middle of the text: a still picture of the sweep.
    ui::Size bounds = label.bounds().size;
    // The same spec and vertical centring as LabelPainter::paint, so the coloured glyphs cover the
    // ordinary ones; the clip lets through the middle third.
    TextBlock block = canvas.text(LabelPainter::fittingSpec(label, canvas));
    canvas.save();
    canvas.clip({bounds.width / 3, 0, bounds.width / 3, bounds.height});
    block.draw(canvas.cr(), {0, (bounds.height - block.size().height) / 2}, *label.highlightColor);
    canvas.restore();
}

} // namespace render
