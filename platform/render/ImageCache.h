#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace ui {
class Bitmap;
class Color;
class Image;
} // namespace ui

namespace render {

// The pixels of pictures as Cairo surfaces over their bitmaps. A picture of a file is decoded once per
// path and kept for the renderer's life (a file that cannot be read is remembered as missing); a
// picture made from bytes carries its own bitmap, painted where it lies for as long as the image lives.
// A picture's copies scaled to the pixel sizes it is painted at (and tinted) are kept with it, so that
// an unchanged screen does not scale its pictures again on every frame.
class ImageCache {
public:
    // The picture's pixels, or null when there are none. Owned by the cache.
    cairo_surface_t* surface(const ui::Image& image);
    // The picture scaled smoothly to `width` x `height` pixels, and painted in a plain `tint` through
    // its shape when one is given; null when it has no pixels. Owned by the cache.
    cairo_surface_t* scaled(const ui::Image& image, int width, int height,
                            const std::optional<ui::Color>& tint);

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    using SurfacePointer = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
    // A surface over the pixels of a bitmap that may be gone: the surface is used only while it lives.
    // Pixel size and tint (red, green, blue, alpha; alpha below 0 for none) of a scaled copy.
    using ScaledKey = std::tuple<int, int, double, double, double, double>;
    struct BitmapSurface {
        std::weak_ptr<const ui::Bitmap> bitmap;
        SurfacePointer surface;
        std::map<ScaledKey, SurfacePointer> scaled;
    };

    const std::shared_ptr<const ui::Bitmap>& fileBitmap(const std::string& path);
    cairo_surface_t* bitmapSurface(const std::shared_ptr<const ui::Bitmap>& bitmap);
    static SurfacePointer makeScaled(cairo_surface_t* source, int width, int height,
                                     const std::optional<ui::Color>& tint);
    void forgetDeadBitmaps();

    std::map<std::string, std::shared_ptr<const ui::Bitmap>> m_files; // null for a missing picture
    std::map<const ui::Bitmap*, BitmapSurface> m_surfaces;
};

} // namespace render
