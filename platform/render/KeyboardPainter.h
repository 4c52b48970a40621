#pragma once

#include "platform/render/Canvas.h"
#include "platform/render/KeyboardLayout.h"

namespace render {

// Paints the keyboard stand-in: a grey panel of keys for the keyboard type in use.
class KeyboardPainter {
public:
    static void paint(Canvas& canvas, ui::KeyboardType type, const ui::Rect& area);
};

} // namespace render
