#pragma once

#include "platform/render/ImageCache.h"
#include "platform/render/TextBlock.h"
#include "platform/render/TextLayoutCache.h"

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/View.h"

#include <pango/pango.h>

#include <cairo.h>

#include <optional>

namespace render {

// The drawing surface of one frame, in points: Cairo for shapes and pictures, Pango for text, the
// renderer's caches of decoded pictures and laid-out texts. Painters draw in the current view's coordinates.
class Canvas {
public:
    Canvas(cairo_t* cr, PangoContext* text, ImageCache& images, TextLayoutCache& texts, double scale);

    cairo_t* cr() const { return m_cr; }
    PangoContext* textContext() const { return m_text; }
    double scale() const { return m_scale; }
    // One device pixel, in points.
    double hairline() const { return 1.0 / m_scale; }

    void save() { cairo_save(m_cr); }
    void restore() { cairo_restore(m_cr); }
    void translate(double dx, double dy) { cairo_translate(m_cr, dx, dy); }
    // Clips to a rectangle, rounded when `radius` is above 0.
    void clip(const ui::Rect& rect, double radius = 0);

    // Sets a colour (a pattern colour tiles its image from the current origin) as the source.
    void setSource(const ui::Color& color);
    void fillRect(const ui::Rect& rect, const ui::Color& color, double radius = 0);
    void strokeRect(const ui::Rect& rect, const ui::Color& color, double width, double radius = 0);
    void fillCircle(ui::Point center, double radius, const ui::Color& color);
    void strokeCircle(ui::Point center, double radius, const ui::Color& color, double width);
    void line(ui::Point from, ui::Point to, const ui::Color& color, double width);
    // Adds a rectangle with rounded corners to the current path.
    void roundedRectPath(const ui::Rect& rect, double radius);

    // Draws an image stretched over `dest` (by its cap insets when it has some); a template image,
    // or any image given a tint, is painted in the tint through its shape.
    void drawImage(const ui::Image& image, const ui::Rect& dest,
                   std::optional<ui::Color> tint = std::nullopt);
    // Where an image of `size` lies in `bounds` under a content mode.
    static ui::Rect imageRect(ui::Size size, const ui::Rect& bounds, ui::ContentMode mode);
    // True when the image's pixels can be read.
    bool hasPixels(const ui::Image& image) { return m_images.surface(image) != nullptr; }

    // A text laid out for this frame's scale (the last frame's layout while its description is the same).
    TextBlock text(const ui::TextLayoutSpec& spec) const { return TextBlock(m_texts.layout(m_text, spec)); }
    // A one-line plain text in a font.
    TextBlock text(const std::string& text, const ui::Font& font, double maxWidth = 0,
                   ui::TextAlignment alignment = ui::TextAlignment::Left) const;
    // Draws a one-line text centred in a rectangle.
    void drawCentredText(const std::string& text, const ui::Font& font, const ui::Color& color,
                         const ui::Rect& rect);

private:
    // Paints a picture over `dest` through `cr`, by its cap insets when it has some, in `tint` through
    // its shape when one is given.
    void paintImage(cairo_t* cr, cairo_surface_t* surface, const ui::Image& image, const ui::Rect& dest,
                    const std::optional<ui::Color>& tint);
    // Whether a copy of a painting with these edges (in device pixels) shows as painting it here does.
    bool edgesShowWhole(double left, double top, double right, double bottom) const;
    // Paints the cache's copy of the very same painting; false when there is none (painted so for
    // the first time, rotated, very large, or cut by the clip within a pixel), so that it is painted
    // directly.
    bool drawKeptCopy(const ui::Image& image, const ui::Rect& dest, const std::optional<ui::Color>& tint);

    cairo_t* m_cr;
    PangoContext* m_text;
    ImageCache& m_images;
    TextLayoutCache& m_texts;
    double m_scale;
};

} // namespace render
