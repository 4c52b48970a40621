#include "platform/render/ImageCache.h"

#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageDecoder.h"

namespace render {

namespace {

// Scaled copies kept per picture; a picture shown at more sizes than this starts its list afresh.
constexpr std::size_t kMostScaledCopies = 8;

} // namespace

cairo_surface_t* ImageCache::scaled(const ui::Image& image, int width, int height,
                                    const std::optional<ui::Color>& tint) {
    cairo_surface_t* source = surface(image);
    if (!source || width <= 0 || height <= 0) return nullptr;
    const auto& bitmap = image.bitmap() ? image.bitmap() : fileBitmap(image.path());
    BitmapSurface& entry = m_surfaces[bitmap.get()];
    ScaledKey key{width,
                  height,
                  tint ? tint->red() : 0,
                  tint ? tint->green() : 0,
                  tint ? tint->blue() : 0,
                  tint ? tint->alpha() : -1};
    auto it = entry.scaled.find(key);
    if (it != entry.scaled.end()) return it->second.get();
    if (entry.scaled.size() >= kMostScaledCopies) entry.scaled.clear();
    SurfacePointer copy = makeScaled(source, width, height, tint);
    if (!copy) return nullptr;
    return entry.scaled.emplace(key, std::move(copy)).first->second.get();
}

ImageCache::SurfacePointer ImageCache::makeScaled(cairo_surface_t* source, int width, int height,
                                                  const std::optional<ui::Color>& tint) {
    SurfacePointer copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(copy.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_t* cr = cairo_create(copy.get());
    if (tint) cairo_push_group(cr);
    cairo_scale(cr, static_cast<double>(width) / cairo_image_surface_get_width(source),
                static_cast<double>(height) / cairo_image_surface_get_height(source));
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    if (tint) {
        cairo_pattern_t* shape = cairo_pop_group(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_rgba(cr, tint->red(), tint->green(), tint->blue(), tint->alpha());
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
    }
    cairo_destroy(cr);
    cairo_surface_flush(copy.get());
    return copy;
}

cairo_surface_t* ImageCache::surface(const ui::Image& image) {
    const auto& bitmap = image.bitmap() ? image.bitmap() : fileBitmap(image.path());
    return bitmap ? bitmapSurface(bitmap) : nullptr;
}

const std::shared_ptr<const ui::Bitmap>& ImageCache::fileBitmap(const std::string& path) {
    static const std::shared_ptr<const ui::Bitmap> none;
    if (path.empty()) return none;
    auto it = m_files.find(path);
    if (it == m_files.end()) it = m_files.emplace(path, ui::ImageDecoder::decodeFile(path)).first;
    return it->second;
}

cairo_surface_t* ImageCache::bitmapSurface(const std::shared_ptr<const ui::Bitmap>& bitmap) {
    auto it = m_surfaces.find(bitmap.get());
    // An entry whose bitmap is gone belongs to an earlier bitmap at the same address.
    if (it != m_surfaces.end() && !it->second.bitmap.expired()) return it->second.surface.get();
    forgetDeadBitmaps();
    int width = bitmap->width(), height = bitmap->height(), stride = bitmap->stride();
    bool fits =
        width > 0 && height > 0 && stride >= cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) &&
        bitmap->pixels().size() >= static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    SurfacePointer surface;
    if (fits) {
        // Cairo only reads a source surface, so the bitmap's pixels are painted without a copy.
        auto* data = const_cast<unsigned char*>(bitmap->pixels().data()); // NOLINT: read only
        surface.reset(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride));
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) surface.reset();
    }
    cairo_surface_t* result = surface.get();
    m_surfaces[bitmap.get()] = {bitmap, std::move(surface), {}};
    return result;
}

void ImageCache::forgetDeadBitmaps() {
    std::erase_if(m_surfaces, [](const auto& entry) { return entry.second.bitmap.expired(); });
}

} // namespace render
