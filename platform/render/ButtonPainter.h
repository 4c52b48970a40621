#pragma once

#include "platform/render/Canvas.h"

#include "platform/ui/Button.h"

namespace render {

// Paints a button's background image for its state, stretched over its bounds. Its title and image
// are its subviews, kept up to date with the state by the button itself.
class ButtonPainter {
public:
    static void paint(const ui::Button& button, Canvas& canvas);
};

} // namespace render
