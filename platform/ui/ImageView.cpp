/*
 * Creates the view at a given frame or at its image's size, and chooses between the normal and
 * highlighted image.
 */
#include "platform/ui/ImageView.h"

namespace ui {

ImageView::ImageView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

ImageView::ImageView(std::shared_ptr<const Image> image) : View(Rect{}), m_image(std::move(image)) {
    setUserInteractionEnabled(false);
    if (m_image) setFrame({0, 0, m_image->size().width, m_image->size().height});
}

std::shared_ptr<const Image> ImageView::displayedImage() const {
    // Highlighting without a highlighted image falls back to the normal one, which may be null.
    if (m_highlighted && m_highlightedImage) return m_highlightedImage;
    return m_image;
}

Size ImageView::sizeThatFits(Size size) const {
    return m_image ? m_image->size() : size;
}

} // namespace ui
