#pragma once

#include <cairo.h>

#include <array>
#include <functional>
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
// The pixels a picture was last painted as (scaled, sliced by its cap insets, tinted, at its offset
// within a device pixel) are kept with it, so that an unchanged screen does not scale its pictures
// again on every frame.
class ImageCache {
public:
    // The picture's pixels, or null when there are none. Owned by the cache.
    cairo_surface_t* surface(const ui::Image& image);
    // What tells apart two paintings of one picture: where it lies within its first device pixel, its
    // size in device pixels, the scale, its cap insets and its tint.
    using CopyKey = std::array<double, 14>;
    // The kept painting of the picture under `key`, made as a `width` x `height` pixel surface that
    // `paint` draws into when the picture is painted so a second time; null the first time and when
    // the picture has no pixels. Owned by the cache.
    cairo_surface_t* copy(const ui::Image& image, const CopyKey& key, int width, int height,
                          const std::function<void(cairo_t*)>& paint);

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    using SurfacePointer = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
    // A surface over the pixels of a bitmap that may be gone: the surface is used only while it lives.
    struct BitmapSurface {
        std::weak_ptr<const ui::Bitmap> bitmap;
        SurfacePointer surface;
        std::map<CopyKey, SurfacePointer> copies; // null: painted so once, not kept yet
    };

    const std::shared_ptr<const ui::Bitmap>& fileBitmap(const std::string& path);
    cairo_surface_t* bitmapSurface(const std::shared_ptr<const ui::Bitmap>& bitmap);
    void forgetDeadBitmaps();

    std::map<std::string, std::shared_ptr<const ui::Bitmap>> m_files; // null for a missing picture
    std::map<const ui::Bitmap*, BitmapSurface> m_surfaces;
};

} // namespace render
