// Counts the coloured (not grey) pixels of a rectangle of a PNG file: a selected tab item is drawn in
// the tint, the others in grey.
//   png_probe FILE X Y WIDTH HEIGHT      (pixels)

#include "platform/render/Frame.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    const char* const usage = "usage: png_probe FILE X Y WIDTH HEIGHT\n"
                              "  counts the coloured pixels of the rectangle (pixels) of the PNG file\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    if (argc != 6) {
        std::cerr << usage;
        return 2;
    }
    auto frame = render::Frame::readPNG(argv[1]);
    if (!frame) {
        std::cerr << "png_probe: cannot read " << argv[1] << "\n";
        return 2;
    }
    int x0 = std::atoi(argv[2]), y0 = std::atoi(argv[3]);
    int x1 = x0 + std::atoi(argv[4]), y1 = y0 + std::atoi(argv[5]);
    int coloured = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint32_t p = frame->pixel(x, y);
            int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (std::max({r, g, b}) - std::min({r, g, b}) > 60) ++coloured;
        }
    std::cout << coloured << "\n";
    return 0;
}
