/*
 * Imitates a blur by copying what is already drawn under the view into a much smaller surface,
 * stretching that back over the view and laying a translucent tint on top. Whatever should show
 * through must therefore be painted before this view.
 */
#include "platform/render/BlurPainter.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// How much the copy is shrunk before it is stretched back: the larger, the softer.
constexpr double kSoftening = 8;

ui::Color blurPainterTintOf(ui::BlurEffectStyle style) {
    switch (style) {
    case ui::BlurEffectStyle::ExtraLight:
        return ui::Color{0.97, 0.97, 0.97, 0.7};
    case ui::BlurEffectStyle::Light:
        return ui::Color{1, 1, 1, 0.3};
    case ui::BlurEffectStyle::Dark:
        // Dark shares the final return, which also serves any style value without a case.
        break;
    }
    return ui::Color{0.11, 0.11, 0.11, 0.73};
}

// The part of the surface under `local` (in the current user space), in device pixels.
struct DeviceArea {
    double x, y, width, height;
};

DeviceArea deviceArea(cairo_t* cr, const ui::Rect& local) {
    double x0 = local.minX(), y0 = local.minY(), x1 = local.maxX(), y1 = local.maxY();
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    // Minimum and absolute value keep the area's origin and size right when the transform flips an
    // axis.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

// A small copy of the target's pixels under `area`.
cairo_surface_t* shrunkCopy(cairo_surface_t* target, const DeviceArea& area) {
    // Rounding up and the floor of 1 keep the copy from having no pixels: 100 device pixels become
    // 13, and 3 become 1.
    int width = std::max(1, static_cast<int>(std::ceil(area.width / kSoftening)));
    int height = std::max(1, static_cast<int>(std::ceil(area.height / kSoftening)));
    cairo_surface_t* small = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(small);
    // The scale uses the rounded size, so the area fills the copy exactly: 13 / 100 rather than 1
    // / 8. The caller owns the returned surface and must destroy it.
    cairo_scale(cr, width / area.width, height / area.height);
    cairo_set_source_surface(cr, target, -area.x, -area.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return small;
}

} // namespace

void BlurPainter::paint(const ui::VisualEffectView& view, Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    ui::Rect local{{0, 0}, view.frame().size};
    if (local.isEmpty()) return;
    cairo_surface_t* target = cairo_get_group_target(cr);
    DeviceArea area = deviceArea(cr, local);
    // Under one device pixel either way there is nothing to soften, and only the tint is drawn.
    if (target && area.width >= 1 && area.height >= 1) {
        cairo_surface_flush(target);
        cairo_surface_t* small = shrunkCopy(target, area);
        canvas.save();
        // The clip is set before the scale so that the corner radius is measured in the view's
        // units.
        canvas.clip(local, view.layer().cornerRadius);
        cairo_scale(cr, local.width() / cairo_image_surface_get_width(small),
                    local.height() / cairo_image_surface_get_height(small));
        cairo_set_source_surface(cr, small, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        // Padding repeats the edge pixels; otherwise the smoothing would blend the borders with
        // transparency.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
        canvas.restore();
        cairo_surface_destroy(small);
    }
    canvas.fillRect(local, blurPainterTintOf(view.style()), view.layer().cornerRadius);
}

} // namespace render
