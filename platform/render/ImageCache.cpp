#include "platform/render/ImageCache.h"

#include "platform/ui/Bitmap.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageDecoder.h"

#include <malloc.h>

namespace render {

namespace {

// Paintings kept per picture; a picture shown in more ways than this starts its list afresh.
constexpr std::size_t kMostCopies = 8;

std::size_t bytesOf(cairo_surface_t* surface) {
    return static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
           static_cast<std::size_t>(cairo_image_surface_get_height(surface));
}

} // namespace

// The entry of a picture known by what holds its pixels or bytes; an entry whose holder is gone
// belongs to an earlier one at the same address.
template <typename Holder>
ImageCache::Picture& ImageCache::entryOf(std::map<const Holder*, Picture>& entries,
                                         const std::shared_ptr<const Holder>& holder,
                                         std::weak_ptr<const Holder> Picture::*held) {
    auto it = entries.find(holder.get());
    if (it != entries.end() && (it->second.*held).expired()) it = entries.erase(it);
    if (it == entries.end() || it->first != holder.get()) {
        it = entries.emplace(holder.get(), Picture{}).first;
        it->second.*held = holder;
    }
    return it->second;
}

// The entry of a picture; null for a picture of neither a file nor bytes.
ImageCache::Picture* ImageCache::picture(const ui::Image& image) {
    if (const auto& bitmap = image.bitmap()) return &entryOf(m_bytes, bitmap, &Picture::bytePixels);
    if (const auto& bytes = image.encoded()) return &entryOf(m_encoded, bytes, &Picture::encodedBytes);
    if (image.path().empty()) return nullptr;
    return &m_files[image.path()];
}

// The surface over the picture's pixels, decoding a file picture when it has none now.
cairo_surface_t* ImageCache::pixels(Picture& entry, const ui::Image& image) {
    entry.pixelsUsedInFrame = m_frame;
    if (entry.surface || entry.missing) return entry.surface.get();
    std::shared_ptr<const ui::Bitmap> bitmap = entry.bytePixels.lock();
    if (!bitmap) {
        auto encoded = entry.encodedBytes.lock();
        entry.filePixels =
            encoded ? ui::ImageDecoder::decode(*encoded) : ui::ImageDecoder::decodeFile(image.path());
        bitmap = entry.filePixels;
    }
    if (bitmap) entry.surface = surfaceOver(*bitmap);
    entry.missing = !entry.surface;
    return entry.surface.get();
}

ImageCache::SurfacePointer ImageCache::surfaceOver(const ui::Bitmap& bitmap) {
    int width = bitmap.width(), height = bitmap.height(), stride = bitmap.stride();
    bool fits = width > 0 && height > 0 &&
                stride >= cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) &&
                bitmap.pixels().size() >= static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    if (!fits) return nullptr;
    // Cairo only reads a source surface, so the bitmap's pixels are painted without a copy.
    auto* data = const_cast<unsigned char*>(bitmap.pixels().data()); // NOLINT: read only
    SurfacePointer surface(
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) surface.reset();
    return surface;
}

cairo_surface_t* ImageCache::surface(const ui::Image& image) {
    Picture* entry = picture(image);
    return entry ? pixels(*entry, image) : nullptr;
}

cairo_surface_t* ImageCache::copy(const ui::Image& image, const CopyKey& key, int width, int height,
                                  const std::function<void(cairo_t*, cairo_surface_t*)>& paint) {
    Picture* entry = picture(image);
    if (!entry || width <= 0 || height <= 0) return nullptr;
    auto it = entry->copies.find(key);
    if (it != entry->copies.end() && it->second.surface) {
        it->second.usedInFrame = m_frame;
        return it->second.surface.get();
    }
    cairo_surface_t* source = pixels(*entry, image);
    if (!source) return nullptr;
    if (it == entry->copies.end()) {
        // Painted this way for the first time: kept only once it is painted so again, so that a
        // picture on the move is not copied anew on every frame.
        if (entry->copies.size() >= kMostCopies) entry->copies.clear();
        entry->copies.emplace(key, KeptCopy{nullptr, m_frame});
        return nullptr;
    }
    SurfacePointer made(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(made.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_t* cr = cairo_create(made.get());
    paint(cr, source);
    cairo_destroy(cr);
    cairo_surface_flush(made.get());
    it->second = {std::move(made), m_frame};
    return it->second.surface.get();
}

void ImageCache::endFrame() {
    std::size_t released = 0;
    auto tidy = [this, &released](Picture& entry) {
        std::erase_if(entry.copies, [this, &released](const auto& copy) {
            if (copy.second.usedInFrame == m_frame) return false;
            if (copy.second.surface) released += bytesOf(copy.second.surface.get());
            return true;
        });
        bool large = entry.filePixels && entry.surface && bytesOf(entry.surface.get()) >= kLargePixelBytes;
        if (large && entry.pixelsUsedInFrame != m_frame) {
            released += bytesOf(entry.surface.get());
            entry.surface.reset();
            entry.filePixels.reset();
        }
    };
    for (auto& [path, entry] : m_files)
        tidy(entry);
    std::erase_if(m_files, [](const auto& file) {
        return !file.second.surface && !file.second.missing && file.second.copies.empty();
    });
    std::erase_if(m_bytes, [](const auto& bytes) { return bytes.second.bytePixels.expired(); });
    for (auto& [bitmap, entry] : m_bytes)
        tidy(entry);
    std::erase_if(m_encoded, [](const auto& encoded) { return encoded.second.encodedBytes.expired(); });
    for (auto& [bytes, entry] : m_encoded)
        tidy(entry);
    // Large pixels freed in the middle of the heap stay with the process until it is trimmed.
    if (released >= kLargePixelBytes) malloc_trim(0);
    ++m_frame;
}

std::size_t ImageCache::heldBytes() const {
    std::size_t bytes = 0;
    auto add = [&bytes](const Picture& entry) {
        if (entry.filePixels && entry.surface) bytes += bytesOf(entry.surface.get());
        for (const auto& [key, copy] : entry.copies)
            if (copy.surface) bytes += bytesOf(copy.surface.get());
    };
    for (const auto& [path, entry] : m_files)
        add(entry);
    for (const auto& [bitmap, entry] : m_bytes)
        add(entry);
    for (const auto& [encoded, entry] : m_encoded)
        add(entry);
    return bytes;
}

} // namespace render
