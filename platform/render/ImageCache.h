#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>

namespace render {

// The decoded pixels of image files (PNG and JPEG), read once per path and kept for the renderer's
// life. A file that cannot be read is remembered as missing.
class ImageCache {
public:
    // The picture in a file, or null when it is missing or unreadable. Owned by the cache.
    cairo_surface_t* surface(const std::string& path);
    std::size_t size() const { return m_surfaces.size(); }

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    using SurfacePointer = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

    static SurfacePointer load(const std::string& path);

    std::map<std::string, SurfacePointer> m_surfaces;
};

} // namespace render
