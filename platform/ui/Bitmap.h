#pragma once

#include <cstdint>
#include <vector>

namespace ui {

// Decoded pixels held in memory: 32-bit premultiplied ARGB words in the machine's byte order, rows
// `stride` bytes apart (the layout Cairo's ARGB32 surfaces use, so the renderer can paint them as
// they are).
class Bitmap {
public:
    Bitmap(int width, int height, int stride, std::vector<unsigned char> pixels);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int stride() const { return m_stride; }
    const std::vector<unsigned char>& pixels() const { return m_pixels; }
    // The ARGB word of one pixel (0 outside the bitmap).
    std::uint32_t pixel(int x, int y) const;

private:
    int m_width;
    int m_height;
    int m_stride;
    std::vector<unsigned char> m_pixels;
};

} // namespace ui
