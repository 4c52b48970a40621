#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gateway {

// An RGB picture drawn by the simulator and served as PNG (banners, product pictures).
class PngImage {
public:
    PngImage(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    void setPixel(int x, int y, uint8_t red, uint8_t green, uint8_t blue);
    void fillRect(int x, int y, int width, int height, uint8_t red, uint8_t green, uint8_t blue);

    // The PNG file: 8-bit RGB, no interlace, one zlib stream.
    std::string encode() const;

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels; // RGB rows, top first
};

} // namespace gateway
