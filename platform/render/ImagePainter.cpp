/*
 * Fits the view's picture into its bounds and hands it to the canvas.
 */
#include "platform/render/ImagePainter.h"

#include "platform/render/ViewPainter.h"

namespace render {

void ImagePainter::paint(const ui::ImageView& view, Canvas& canvas) {
    auto image = view.displayedImage();
    if (!image) return;
    // Only the size is taken, so a shifted bounds origin does not move the picture.
    ui::Rect bounds{{0, 0}, view.bounds().size};
    ui::Rect dest = Canvas::imageRect(image->size(), bounds, view.contentMode());
    std::optional<ui::Color> tint;
    if (image->renderingMode() == ui::Image::RenderingMode::AlwaysTemplate)
        tint = ViewPainter::tintOf(view);
    canvas.drawImage(*image, dest, tint);
}

} // namespace render
