/*
 * Turns drawing calls in points into Cairo paths, fills and strokes, and takes pictures and
 * laid-out texts from the two caches it is given. An image goes through drawImage, which settles
 * the tint and first tries drawKeptCopy; that works out the device pixels covered and asks the
 * image cache for a copy. When no copy can be used, paintImage paints straight onto the frame. The
 * copy is painted by paintImage too, so both ways follow the same steps. The Cairo context is
 * shared state: fills and strokes leave their source and line width set on it.
 */
#include "platform/render/Canvas.h"

#include <algorithm>
#include <cmath>

namespace render {

// The context and both caches are borrowed, neither referenced nor freed here, so they must
// outlive the canvas.
Canvas::Canvas(cairo_t* cr, PangoContext* text, ImageCache& images, TextLayoutCache& texts, double scale)
    : m_cr(cr), m_text(text), m_images(images), m_texts(texts), m_scale(scale) {}

// Cairo can only narrow a clip, so a caller that needs the wider one back must save before this
// and restore after it.
void Canvas::clip(const ui::Rect& rect, double radius) {
    roundedRectPath(rect, radius);
    cairo_clip(m_cr);
}

void Canvas::roundedRectPath(const ui::Rect& rect, double radius) {
    // Corners may not overlap, so the radius stops at half the shorter side: a 100 by 20 rectangle
    // asked for 15 gets 10 and becomes a pill.
    radius = std::min({radius, rect.width() / 2, rect.height() / 2});
    if (radius <= 0) {
        cairo_rectangle(m_cr, rect.x(), rect.y(), rect.width(), rect.height());
        return;
    }
    double x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
    // Runs clockwise from the top right corner. Only the arcs are given: Cairo joins each to the
    // end of the one before with a straight line, which makes the sides, and closing the path adds
    // the last one.
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
    cairo_arc(m_cr, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
    cairo_arc(m_cr, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
    cairo_arc(m_cr, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(m_cr);
}

void Canvas::setSource(const ui::Color& color) {
    if (color.isPattern()) {
        const ui::Image& image = *color.patternImage();
        if (cairo_surface_t* surface = m_images.surface(image); surface && !image.size().isEmpty()) {
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            // A pattern's matrix maps drawing units to picture pixels, so it scales up where the
            // picture has more pixels than points: 40 pixels for 20 points gives 2, and one tile
            // covers 20 points.
            cairo_matrix_t matrix;
            cairo_matrix_init_scale(&matrix, cairo_image_surface_get_width(surface) / image.size().width,
                                    cairo_image_surface_get_height(surface) / image.size().height);
            cairo_pattern_set_matrix(pattern, &matrix);
            cairo_set_source(m_cr, pattern);
            // The context holds its own reference to the pattern, so this gives up only the one
            // made here.
            cairo_pattern_destroy(pattern);
            return;
        }
        // A pattern whose picture is missing shows as a light grey.
        cairo_set_source_rgba(m_cr, 0.9, 0.9, 0.9, 1);
        return;
    }
    cairo_set_source_rgba(m_cr, color.red(), color.green(), color.blue(), color.alpha());
}

void Canvas::fillRect(const ui::Rect& rect, const ui::Color& color, double radius) {
    // A pattern colour skips the alpha test, since its picture decides what shows.
    if (rect.isEmpty() || (!color.isPattern() && color.alpha() <= 0)) return;
    setSource(color);
    roundedRectPath(rect, radius);
    cairo_fill(m_cr);
}

void Canvas::strokeRect(const ui::Rect& rect, const ui::Color& color, double width, double radius) {
    if (width <= 0 || color.alpha() <= 0) return;
    // The stroke lies inside the rectangle, as a layer's border does.
    ui::Rect inner = rect.insetBy({width / 2, width / 2, width / 2, width / 2});
    setSource(color);
    // The path runs half a line width inside the edge, so its radius shrinks by as much to keep
    // the outer corner as asked: radius 4 and width 1 give a path of radius 3.5.
    roundedRectPath(inner, std::max(0.0, radius - width / 2));
    cairo_set_line_width(m_cr, width);
    cairo_stroke(m_cr);
}

void Canvas::fillCircle(ui::Point center, double radius, const ui::Color& color) {
    setSource(color);
    // Keeps the arc from being joined by a line to a point left in the current path.
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, center.x, center.y, radius, 0, 2 * M_PI);
    cairo_fill(m_cr);
}

void Canvas::strokeCircle(ui::Point center, double radius, const ui::Color& color, double width) {
    setSource(color);
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, center.x, center.y, radius, 0, 2 * M_PI);
    cairo_set_line_width(m_cr, width);
    cairo_stroke(m_cr);
}

void Canvas::line(ui::Point from, ui::Point to, const ui::Color& color, double width) {
    setSource(color);
    cairo_set_line_width(m_cr, width);
    cairo_move_to(m_cr, from.x, from.y);
    cairo_line_to(m_cr, to.x, to.y);
    cairo_stroke(m_cr);
}

// Only the two aspect modes scale the size in proportion. The placing modes keep it as it is, so a
// picture larger than the bounds sticks out of them, and clipping is left to the caller.
ui::Rect Canvas::imageRect(ui::Size size, const ui::Rect& bounds, ui::ContentMode mode) {
    double w = size.width, h = size.height;
    switch (mode) {
    case ui::ContentMode::ScaleToFill:
    case ui::ContentMode::Redraw:
        return bounds;
    case ui::ContentMode::AspectFit:
    case ui::ContentMode::AspectFill: {
        // A picture without a width or height has no proportions to keep, and would divide by zero
        // below.
        if (w <= 0 || h <= 0) return bounds;
        double sx = bounds.width() / w, sy = bounds.height() / h;
        // A 100 by 50 picture in 200 by 200 bounds has ratios 2 and 4. Fit takes 2 and gives 200
        // by 100 at y 50; fill takes 4 and gives 400 by 200 at x -100.
        double s = mode == ui::ContentMode::AspectFit ? std::min(sx, sy) : std::max(sx, sy);
        w *= s;
        h *= s;
        return {bounds.midX() - w / 2, bounds.midY() - h / 2, w, h};
    }
    case ui::ContentMode::Top:
        return {bounds.midX() - w / 2, bounds.minY(), w, h};
    case ui::ContentMode::Bottom:
        return {bounds.midX() - w / 2, bounds.maxY() - h, w, h};
    case ui::ContentMode::Left:
        return {bounds.minX(), bounds.midY() - h / 2, w, h};
    case ui::ContentMode::Right:
        return {bounds.maxX() - w, bounds.midY() - h / 2, w, h};
    case ui::ContentMode::Center:
        break;
    }
    return {bounds.midX() - w / 2, bounds.midY() - h / 2, w, h};
}

namespace {

// The largest painting, in pixels, kept between frames; larger ones are painted afresh each time.
constexpr double kMostKeptPixels = 2048.0 * 2048.0;

// Paints the `source` part of a picture stretched over `dest`, smoothly, its edges padded.
void paintSurface(cairo_t* cr, cairo_surface_t* surface, const ui::Rect& source, const ui::Rect& dest) {
    // Also skips the empty strips that paintSlices passes for a side without a cap, which would
    // divide by zero in the scale.
    if (source.isEmpty() || dest.isEmpty()) return;
    cairo_save(cr);
    // The padded source has no end, so without this clip the paint below would cover everything
    // around the destination as well.
    cairo_rectangle(cr, dest.x(), dest.y(), dest.width(), dest.height());
    cairo_clip(cr);
    cairo_translate(cr, dest.x(), dest.y());
    cairo_scale(cr, dest.width() / source.width(), dest.height() / source.height());
    // After the translate and scale one unit is one picture pixel, and the negative offset brings
    // the source part's top left to the destination's.
    cairo_set_source_surface(cr, surface, -source.x(), -source.y());
    // Filter and extend belong to the current source, so they are set after it. Padding repeats
    // the border pixels, so that smoothing does not fade the picture's outer edges into
    // transparency.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Paints a picture by its cap insets (in points): the corners keep their size, the edges and middle stretch.
void paintSlices(cairo_t* cr, cairo_surface_t* surface, const ui::Image& image, const ui::Rect& dest) {
    // Pixels per point; the floor of 1 avoids dividing by a zero size.
    double px = cairo_image_surface_get_width(surface) / std::max(1.0, image.size().width);
    double py = cairo_image_surface_get_height(surface) / std::max(1.0, image.size().height);
    const ui::EdgeInsets& caps = image.capInsets();
    // Cut positions, in pixels for the source (sx, sy) and in points for the destination (dx, dy).
    // A picture 30 points and 60 pixels wide with side caps of 10, drawn from 0 to 100, is cut at
    // 0, 20, 40, 60 and laid at 0, 10, 90, 100.
    double sx[4] = {0, caps.left * px, (image.size().width - caps.right) * px,
                    static_cast<double>(cairo_image_surface_get_width(surface))};
    double sy[4] = {0, caps.top * py, (image.size().height - caps.bottom) * py,
                    static_cast<double>(cairo_image_surface_get_height(surface))};
    double dx[4] = {dest.minX(), dest.minX() + caps.left, dest.maxX() - caps.right, dest.maxX()};
    double dy[4] = {dest.minY(), dest.minY() + caps.top, dest.maxY() - caps.bottom, dest.maxY()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            paintSurface(cr, surface, {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                         {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]});
}

bool isSliced(const ui::Image& image) {
    const ui::EdgeInsets& caps = image.capInsets();
    return caps.top + caps.left + caps.bottom + caps.right > 0;
}

} // namespace

void Canvas::paintImage(cairo_t* cr, cairo_surface_t* surface, const ui::Image& image, const ui::Rect& dest,
                        const std::optional<ui::Color>& tint) {
    if (tint) {
        // The group is as large as the clip: clipped to the image, not the whole frame.
        cairo_save(cr);
        cairo_rectangle(cr, dest.x(), dest.y(), dest.width(), dest.height());
        cairo_clip(cr);
        // Collects the picture apart from the frame, so that its alpha alone can serve as the mask
        // for the tint; its own colours are not used.
        cairo_push_group(cr);
    }
    ui::Rect whole{0, 0, static_cast<double>(cairo_image_surface_get_width(surface)),
                   static_cast<double>(cairo_image_surface_get_height(surface))};
    if (isSliced(image))
        paintSlices(cr, surface, image, dest);
    else
        paintSurface(cr, surface, whole, dest);
    if (tint) {
        // Ends the group before the matching restore, and hands over a pattern that must be
        // destroyed here.
        cairo_pattern_t* shape = cairo_pop_group(cr);
        // setSource writes to the canvas's own context, not to `cr`. That works because drawImage
        // keeps pattern tints away from drawKeptCopy, so here the two are the same.
        if (tint->isPattern())
            setSource(*tint);
        else
            cairo_set_source_rgba(cr, tint->red(), tint->green(), tint->blue(), tint->alpha());
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
        cairo_restore(cr);
    }
}

bool Canvas::edgesShowWhole(double left, double top, double right, double bottom) const {
    // A copy's edge pixel that the picture covers in part, laid over a clip that covers it in part
    // too, would show both parts multiplied rather than what the two have in common. So each edge
    // lies on the pixel grid, or the clip (its extents rounded out to whole pixels) leaves it out.
    double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    // The extents come in the current coordinates. Converting two opposite corners is enough
    // because the caller has already turned away rotated and mirrored matrices.
    cairo_clip_extents(m_cr, &clipLeft, &clipTop, &clipRight, &clipBottom);
    cairo_user_to_device(m_cr, &clipLeft, &clipTop);
    cairo_user_to_device(m_cr, &clipRight, &clipBottom);
    // The tolerance takes up rounding errors from the matrix arithmetic.
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    // A left edge at 10.4 passes only if the clip starts at 11 or later, a right edge at 50.6 only
    // if it ends at 50 or earlier.
    return (whole(left) || clipLeft >= std::ceil(left)) && (whole(top) || clipTop >= std::ceil(top)) &&
           (whole(right) || clipRight <= std::floor(right)) &&
           (whole(bottom) || clipBottom <= std::floor(bottom));
}

bool Canvas::drawKeptCopy(const ui::Image& image, const ui::Rect& dest,
                          const std::optional<ui::Color>& tint) {
    // Kept only for an unrotated painting: then it differs from the last one by whole pixels at most.
    cairo_matrix_t m;
    cairo_get_matrix(m_cr, &m);
    // Mirrored matrices, with a negative scale, are refused as well.
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return false;
    // The picture's place in device pixels, widened to whole ones. At scale 2 with no offset, x
    // 10.25 and width 30 give 20.5 to 80.5, so the copy starts at pixel 20 and is 61 wide. Only
    // the fraction 0.5 goes into the key, so moving by whole pixels finds the same copy.
    double x = m.x0 + dest.x() * m.xx, y = m.y0 + dest.y() * m.yy;
    double width = dest.width() * m.xx, height = dest.height() * m.yy;
    double left = std::floor(x), top = std::floor(y);
    double pixelsWide = std::ceil(x + width) - left, pixelsHigh = std::ceil(y + height) - top;
    if (pixelsWide * pixelsHigh > kMostKeptPixels) return false;
    if (!edgesShowWhole(x, y, x + width, y + height)) return false;
    const ui::EdgeInsets& caps = image.capInsets();
    // A tint's alpha is never below 0: -1 marks no tint.
    ImageCache::CopyKey key{x - left,
                            y - top,
                            width,
                            height,
                            m.xx,
                            m.yy,
                            caps.top,
                            caps.left,
                            caps.bottom,
                            caps.right,
                            tint ? tint->red() : 0,
                            tint ? tint->green() : 0,
                            tint ? tint->blue() : 0,
                            tint ? tint->alpha() : -1};
    // The same painting, made in a surface whose top left is the device pixel the picture starts in.
    ui::Rect placed{(x - left) / m.xx, (y - top) / m.yy, dest.width(), dest.height()};
    // Scales the copy's context like the frame's, so that `placed`, in points, falls on the same
    // fractions of a pixel.
    auto paint = [&](cairo_t* cr, cairo_surface_t* source) {
        cairo_scale(cr, m.xx, m.yy);
        paintImage(cr, source, image, placed, tint);
    };
    cairo_surface_t* copy =
        m_images.copy(image, key, static_cast<int>(pixelsWide), static_cast<int>(pixelsHigh), paint);
    if (!copy) return false;
    cairo_save(m_cr);
    // The copy is already in device pixels and `left` and `top` are whole, so its pixels land one
    // to one. The clip stays in force, as it does not depend on the matrix.
    cairo_identity_matrix(m_cr);
    cairo_set_source_surface(m_cr, copy, left, top);
    cairo_rectangle(m_cr, left, top, pixelsWide, pixelsHigh);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
    return true;
}

void Canvas::drawImage(const ui::Image& image, const ui::Rect& dest, std::optional<ui::Color> tint) {
    if (dest.isEmpty()) return;
    // A template has no colours of its own to show, so it gets a tint even when the caller gives
    // none.
    if (image.renderingMode() == ui::Image::RenderingMode::AlwaysTemplate && !tint)
        tint = ui::Color::systemBlue();
    if (image.renderingMode() == ui::Image::RenderingMode::AlwaysOriginal) tint.reset();
    // A kept painting is drawn without the picture's own pixels, which need not be decoded for it.
    if (!(tint && tint->isPattern()) && drawKeptCopy(image, dest, tint)) return;
    // Without a surface for the picture nothing is drawn.
    if (cairo_surface_t* surface = m_images.surface(image)) paintImage(m_cr, surface, image, dest, tint);
}

TextBlock Canvas::text(const std::string& text, const ui::Font& font, double maxWidth,
                       ui::TextAlignment alignment) const {
    ui::TextLayoutSpec spec;
    spec.text = ui::AttributedString(text);
    spec.font = font;
    spec.maxWidth = maxWidth;
    // A width limit also means a single line, cut at its tail.
    spec.maxLines = maxWidth > 0 ? 1 : 0;
    spec.lineBreak = ui::LineBreakMode::TruncateTail;
    spec.alignment = alignment;
    // The parameter hides the method of the same name, hence `this->`.
    return this->text(spec);
}

void Canvas::drawCentredText(const std::string& string, const ui::Font& font, const ui::Color& color,
                             const ui::Rect& rect) {
    if (string.empty()) return;
    // The layout centres the line across the rectangle's width, so only the height is left to
    // centre by hand.
    TextBlock block = text(string, font, rect.width(), ui::TextAlignment::Center);
    ui::Size size = block.size();
    block.draw(m_cr, {rect.minX(), rect.midY() - size.height / 2}, color);
}

} // namespace render
