#pragma once

#include <cstdint>
#include <optional>
#include <string>

using cairo_surface_t = struct _cairo_surface;

namespace render {

// A painted picture in memory: 32-bit pixels in Cairo's image format (premultiplied ARGB in native
// byte order), row by row, `stride` bytes apart.
class Frame {
public:
    Frame(int width, int height);
    ~Frame();
    Frame(Frame&& other) noexcept;
    Frame& operator=(Frame&& other) noexcept;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // A frame with the pixels of a PNG file; nothing when the file cannot be read.
    static std::optional<Frame> readPNG(const std::string& path);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int stride() const;
    const std::uint8_t* data() const;
    // The pixel at (x, y) as 0xAARRGGBB, premultiplied as stored.
    std::uint32_t pixel(int x, int y) const;
    // Writes the frame as a PNG file; false when it cannot be written.
    bool writePNG(const std::string& path) const;

    cairo_surface_t* surface() const { return m_surface; }

private:
    explicit Frame(cairo_surface_t* surface);

    cairo_surface_t* m_surface = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace render
