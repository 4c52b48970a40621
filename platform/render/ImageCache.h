#pragma once

#include <cairo.h>

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ui {
class Bitmap;
class Image;
} // namespace ui

namespace render {

// The pixels of pictures as Cairo surfaces over their bitmaps, kept from frame to frame. A picture of a
// file, or of encoded bytes, is decoded when first painted (one that cannot be decoded is remembered as
// missing); a picture decoded from bytes carries its own bitmap, painted where it lies for as long as
// the image lives. The pixels a picture was last painted as (scaled, sliced by its cap insets, tinted,
// at its offset within a device pixel) are kept with it, so that an unchanged screen does not scale its
// pictures again on every frame.
//
// What a frame did not use is let go at its end: the kept paintings it did not paint, and the decoded
// pixels of large file or encoded pictures (a full-screen photo) that it did not paint from, also when
// it painted them only from a kept painting; they are decoded again when next needed. So a window keeps in
// memory the pictures on its screen, once, at the size they are shown.
class ImageCache {
public:
    // Decoded file pictures smaller than this stay while they are known (icons, buttons).
    static constexpr std::size_t kLargePixelBytes = 256 * 1024;

    // The picture's pixels, or null when there are none. Owned by the cache.
    cairo_surface_t* surface(const ui::Image& image);
    // What tells apart two paintings of one picture: where it lies within its first device pixel, its
    // size in device pixels, the scale, its cap insets and its tint.
    using CopyKey = std::array<double, 14>;
    // The kept painting of the picture under `key`, made as a `width` x `height` pixel surface that
    // `paint` draws into from the picture's pixels when the picture is painted so a second time; null
    // the first time and when the picture has no pixels. Owned by the cache.
    cairo_surface_t* copy(const ui::Image& image, const CopyKey& key, int width, int height,
                          const std::function<void(cairo_t*, cairo_surface_t*)>& paint);
    // Ends a frame: lets go what it did not use.
    void endFrame();
    // The bytes of decoded file pixels and of kept paintings held now.
    std::size_t heldBytes() const;

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    using SurfacePointer = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
    struct KeptCopy {
        SurfacePointer surface; // null: painted so once, not kept yet
        unsigned long usedInFrame = 0;
    };
    // One picture: a file's by its path, one made from bytes by its bitmap, an encoded one by its bytes.
    struct Picture {
        std::shared_ptr<const ui::Bitmap> filePixels;  // decoded here, for a file or encoded picture
        std::weak_ptr<const ui::Bitmap> bytePixels;    // for a picture made from bytes
        std::weak_ptr<const std::string> encodedBytes; // for an encoded picture
        bool missing = false;                          // a file that cannot be decoded
        SurfacePointer surface;                        // over the pixels
        unsigned long pixelsUsedInFrame = 0;
        std::map<CopyKey, KeptCopy> copies;
    };

    Picture* picture(const ui::Image& image);
    template <typename Holder>
    static Picture& entryOf(std::map<const Holder*, Picture>& entries,
                            const std::shared_ptr<const Holder>& holder,
                            std::weak_ptr<const Holder> Picture::*held);
    cairo_surface_t* pixels(Picture& picture, const ui::Image& image);
    static SurfacePointer surfaceOver(const ui::Bitmap& bitmap);

    std::map<std::string, Picture> m_files;
    std::map<const ui::Bitmap*, Picture> m_bytes;
    std::map<const std::string*, Picture> m_encoded;
    unsigned long m_frame = 1;
};

} // namespace render
