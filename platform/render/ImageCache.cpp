#include "platform/render/ImageCache.h"

#include "platform/render/JpegReader.h"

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

cairo_surface_t* ImageCache::surface(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = m_surfaces.find(path);
    if (it == m_surfaces.end()) it = m_surfaces.emplace(path, load(path)).first;
    return it->second.get();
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
