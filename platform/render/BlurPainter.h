#pragma once

#include "platform/render/Canvas.h"

#include "platform/ui/VisualEffectView.h"

namespace render {

// Paints a blur view: what was painted under it so far, shrunk and stretched back (softened), then
// tinted by its style (the dark style darkens it).
class BlurPainter {
public:
    static void paint(const ui::VisualEffectView& view, Canvas& canvas);
};

} // namespace render
