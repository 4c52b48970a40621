#include "platform/render/ImageCache.h"

#include "platform/ui/Bitmap.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageDecoder.h"

namespace render {

namespace {

// Paintings kept per picture; a picture shown in more ways than this starts its list afresh.
constexpr std::size_t kMostCopies = 8;

} // namespace

cairo_surface_t* ImageCache::copy(const ui::Image& image, const CopyKey& key, int width, int height,
                                  const std::function<void(cairo_t*)>& paint) {
    if (!surface(image) || width <= 0 || height <= 0) return nullptr;
    const auto& bitmap = image.bitmap() ? image.bitmap() : fileBitmap(image.path());
    BitmapSurface& entry = m_surfaces[bitmap.get()];
    auto it = entry.copies.find(key);
    if (it != entry.copies.end() && it->second) return it->second.get();
    if (it == entry.copies.end()) {
        // Painted this way for the first time: kept only once it is painted so again, so that a
        // picture on the move is not copied anew on every frame.
        if (entry.copies.size() >= kMostCopies) entry.copies.clear();
        entry.copies.emplace(key, nullptr);
        return nullptr;
    }
    SurfacePointer made(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(made.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_t* cr = cairo_create(made.get());
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(made.get());
    it->second = std::move(made);
    return it->second.get();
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
