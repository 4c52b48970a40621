/*
 * Holds an RGB picture in memory and writes it out as a PNG file. Drawing calls change the pixel
 * buffer and clip to its edges, and encode turns the buffer into filtered rows, compresses them
 * with zlib and wraps the result in chunks.
 */
#include "gateway/pages/PngImage.h"

#include <zlib.h>

#include <algorithm>

namespace gateway {

namespace {

// PNG stores its integers with the highest byte first, whatever the machine's order: 300 becomes
// 00 00 01 2C.
void appendBigEndian(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

// The length counts the data alone, while the checksum covers the type and the data; that is why
// both are joined first. `type` must have four characters.
void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string typed(type, 4);
    typed += data;
    out += typed;
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    appendBigEndian(out, static_cast<uint32_t>(crc));
}

} // namespace

// Sizes below 1 become 1, so the buffer is never empty. Every pixel starts white.
PngImage::PngImage(int width, int height)
    : m_width(std::max(1, width)), m_height(std::max(1, height)),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 3, 0xff) {}

void PngImage::setPixel(int x, int y, uint8_t red, uint8_t green, uint8_t blue) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    // Three bytes a pixel, row after row: in a picture 300 wide, x 2 and y 1 give (300 + 2) * 3 =
    // 906.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 3;
    m_pixels[at] = red;
    m_pixels[at + 1] = green;
    m_pixels[at + 2] = blue;
}

// The loops run only over the part inside the picture: x -5 with width 10 fills columns 0 to 4. A
// width or height of zero or less draws nothing.
void PngImage::fillRect(int x, int y, int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
    for (int row = std::max(0, y); row < std::min(m_height, y + height); ++row) {
        for (int column = std::max(0, x); column < std::min(m_width, x + width); ++column) {
            setPixel(column, row, red, green, blue);
        }
    }
}

std::string PngImage::encode() const {
    // Each row starts with filter type 0 (none).
    std::string raw;
    const size_t rowBytes = static_cast<size_t>(m_width) * 3;
    raw.reserve((rowBytes + 1) * static_cast<size_t>(m_height));
    for (int y = 0; y < m_height; ++y) {
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(m_pixels.data()) + static_cast<size_t>(y) * rowBytes,
                   rowBytes);
    }
    // compressBound gives the largest size the result can need. compress2 replaces it with the
    // size used, and the resize below cuts off the rest.
    uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string compressed(compressedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(compressed.data()), &compressedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    compressed.resize(compressedSize);

    std::string header;
    appendBigEndian(header, static_cast<uint32_t>(m_width));
    appendBigEndian(header, static_cast<uint32_t>(m_height));
    // The length is given explicitly because the zero bytes would otherwise end the string early.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, adaptive filters, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", std::string());
    return png;
}

} // namespace gateway
