#include "platform/render/ImageCache.h"

#include "platform/render/JpegReader.h"

#include "platform/ui/Bitmap.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cctype>

namespace render {

namespace {

bool hasExtension(const std::string& path, const std::string& extension) {
    if (path.size() < extension.size()) return false;
    return std::equal(extension.rbegin(), extension.rend(), path.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

} // namespace

cairo_surface_t* ImageCache::surface(const ui::Image& image) {
    if (const auto& bitmap = image.bitmap()) return bitmapSurface(bitmap);
    return fileSurface(image.path());
}

cairo_surface_t* ImageCache::fileSurface(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = m_files.find(path);
    if (it == m_files.end()) it = m_files.emplace(path, load(path)).first;
    return it->second.get();
}

cairo_surface_t* ImageCache::bitmapSurface(const std::shared_ptr<const ui::Bitmap>& bitmap) {
    auto it = m_bitmaps.find(bitmap.get());
    // An entry whose bitmap is gone belongs to an earlier bitmap at the same address.
    if (it != m_bitmaps.end() && !it->second.bitmap.expired()) return it->second.surface.get();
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
    m_bitmaps[bitmap.get()] = {bitmap, std::move(surface)};
    return result;
}

void ImageCache::forgetDeadBitmaps() {
    std::erase_if(m_bitmaps, [](const auto& entry) { return entry.second.bitmap.expired(); });
}

ImageCache::SurfacePointer ImageCache::load(const std::string& path) {
    if (hasExtension(path, ".jpg") || hasExtension(path, ".jpeg"))
        return SurfacePointer(JpegReader::read(path));
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(png);
        // A picture named ".png" may still hold JPEG data.
        return SurfacePointer(JpegReader::read(path));
    }
    return SurfacePointer(png);
}

} // namespace render
