/*
 * Holds decoded pixels and reads single ones with bounds checking.
 */
#include "platform/ui/Bitmap.h"

#include <cstring>

namespace ui {

Bitmap::Bitmap(int width, int height, int stride, std::vector<unsigned char> pixels)
    : m_width(width), m_height(height), m_stride(stride), m_pixels(std::move(pixels)) {}

std::uint32_t Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    std::uint32_t word = 0;
    // With stride 16, pixel (2, 1) starts at byte 24. Copying avoids reading a word through a byte
    // pointer.
    std::memcpy(&word,
                m_pixels.data() + static_cast<std::size_t>(y) * m_stride + static_cast<std::size_t>(x) * 4,
                sizeof word);
    return word;
}

} // namespace ui
