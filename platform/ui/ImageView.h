/*
 * Declares a view that holds two shared, immutable images and a flag that selects between them;
 * the choice is made when the displayed image is asked for, so the setters may be called in any
 * order.
 */
#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace ui {

// Shows an image (or its highlighted form). Takes no touches unless told to.
class ImageView : public View {
public:
    explicit ImageView(const Rect& frame = {});
    explicit ImageView(std::shared_ptr<const Image> image);

    std::string_view className() const override { return "ImageView"; }

    const std::shared_ptr<const Image>& image() const { return m_image; }
    // Swaps the pointer only: the frame keeps its size, unlike in the constructor that takes an
    // image.
    void setImage(std::shared_ptr<const Image> image) { m_image = std::move(image); }
    const std::shared_ptr<const Image>& highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(std::shared_ptr<const Image> image) { m_highlightedImage = std::move(image); }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    // The image shown now.
    std::shared_ptr<const Image> displayedImage() const;

    // Measures the normal image even while highlighted, and returns the given size when there is
    // none.
    Size sizeThatFits(Size size) const override;

private:
    std::shared_ptr<const Image> m_image;
    std::shared_ptr<const Image> m_highlightedImage;
    bool m_highlighted = false;
};

} // namespace ui
