#pragma once

#include "platform/render/Canvas.h"

#include "platform/ui/ImageView.h"

namespace render {

// Paints an image view's picture (its highlighted one when highlighted) by its content mode; a
// template picture takes the tint in force.
class ImagePainter {
public:
    static void paint(const ui::ImageView& view, Canvas& canvas);
};

} // namespace render
