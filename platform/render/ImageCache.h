#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>

namespace ui {
class Bitmap;
class Image;
} // namespace ui

namespace render {

// The pixels of pictures as Cairo surfaces over their bitmaps. A picture of a file is decoded once per
// path and kept for the renderer's life (a file that cannot be read is remembered as missing); a
// picture made from bytes carries its own bitmap, painted where it lies for as long as the image lives.
class ImageCache {
public:
    // The picture's pixels, or null when there are none. Owned by the cache.
    cairo_surface_t* surface(const ui::Image& image);

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    using SurfacePointer = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
    // A surface over the pixels of a bitmap that may be gone: the surface is used only while it lives.
    struct BitmapSurface {
        std::weak_ptr<const ui::Bitmap> bitmap;
        SurfacePointer surface;
    };

    const std::shared_ptr<const ui::Bitmap>& fileBitmap(const std::string& path);
    cairo_surface_t* bitmapSurface(const std::shared_ptr<const ui::Bitmap>& bitmap);
    void forgetDeadBitmaps();

    std::map<std::string, std::shared_ptr<const ui::Bitmap>> m_files; // null for a missing picture
    std::map<const ui::Bitmap*, BitmapSurface> m_surfaces;
};

} // namespace render
