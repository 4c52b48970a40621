/*
 * Finds a picture's pixel size by parsing only header bytes, from a file or a byte string wrapped
 * in a stream. Both entry points hand their stream to one routine, which tries the PNG signature
 * on the first 24 bytes and then the two-byte JPEG start. PNG keeps its size at a fixed place,
 * whereas JPEG needs a walk from segment to segment. Unreadable, truncated or other input gives
 * nullopt.
 */
#include "platform/ui/ImageFileInfo.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace ui {

namespace {

std::uint32_t bigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

std::optional<Size> pngSize(const std::vector<unsigned char>& head) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The 24 bytes are the signature (8), the first chunk's length and type (4 + 4), then width
    // and height (4 + 4).
    if (head.size() < 24 || !std::equal(signature, signature + 8, head.begin())) return std::nullopt;
    return Size{static_cast<double>(bigEndian(&head[16], 4)), static_cast<double>(bigEndian(&head[20], 4))};
}

std::optional<Size> jpegSize(std::istream& in) {
    in.seekg(2);
    unsigned char marker[4];
    while (in.read(reinterpret_cast<char*>(marker), 4)) {
        if (marker[0] != 0xFF) return std::nullopt;
        std::uint32_t length = bigEndian(&marker[2], 2);
        // C4, C8 and CC lie in the frame range but carry no frame size.
        bool startOfFrame = marker[1] >= 0xC0 && marker[1] <= 0xCF && marker[1] != 0xC4 &&
                            marker[1] != 0xC8 && marker[1] != 0xCC;
        if (startOfFrame) {
            unsigned char frame[5];
            if (!in.read(reinterpret_cast<char*>(frame), 5)) return std::nullopt;
            // The frame holds a precision byte, then height before width.
            return Size{static_cast<double>(bigEndian(&frame[3], 2)),
                        static_cast<double>(bigEndian(&frame[1], 2))};
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes, already read: a length of 16 skips 14 more.
        in.seekg(length - 2, std::ios::cur);
    }
    return std::nullopt;
}

// The size in a picture's header, read from its start.
std::optional<Size> sizeOf(std::istream& in) {
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (auto png = pngSize(head)) return png;
    if (head.size() >= 2 && head[0] == 0xFF && head[1] == 0xD8) {
        // Input shorter than 24 bytes leaves the stream failed, which would block the reads that
        // follow.
        in.clear();
        return jpegSize(in);
    }
    return std::nullopt;
}

} // namespace

std::optional<Size> ImageFileInfo::pixelSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return sizeOf(in);
}

std::optional<Size> ImageFileInfo::pixelSizeOfBytes(std::string_view bytes) {
    std::istringstream in{std::string(bytes)};
    return sizeOf(in);
}

} // namespace ui
