#pragma once

#include "platform/render/Canvas.h"

#include "platform/ui/Label.h"

namespace render {

// Paints a label's text as the layer measured it: its font (shrunk to fit when it adjusts), colours
// and runs, alignment, lines and line breaks, centred vertically in its bounds and clipped to them.
class LabelPainter {
public:
    static void paint(const ui::Label& label, Canvas& canvas);
    // The colour the label's text is shown in (dimmed when disabled; a system button's title follows
    // the tint in force when the button sets no colour of its own).
    static ui::Color textColor(const ui::Label& label);
    // The spec painted: the label's own, with lines limited to those that fit its height.
    static ui::TextLayoutSpec fittingSpec(const ui::Label& label, const Canvas& canvas);
};

} // namespace render
