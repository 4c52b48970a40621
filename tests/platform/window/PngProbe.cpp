// Checks the colour of one pixel of a PNG file: exit status 0 when it is within 12 of RRGGBB in every
// channel, 1 when not (printing what it is), 2 when the file cannot be read.
//   png_probe FILE X Y RRGGBB

#include "platform/render/Frame.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: png_probe FILE X Y RRGGBB\n";
        return 2;
    }
    auto frame = render::Frame::readPNG(argv[1]);
    if (!frame) {
        std::cerr << "png_probe: cannot read " << argv[1] << "\n";
        return 2;
    }
    std::uint32_t pixel = frame->pixel(std::atoi(argv[2]), std::atoi(argv[3])) & 0xFFFFFFu;
    std::uint32_t wanted = static_cast<std::uint32_t>(std::stoul(argv[4], nullptr, 16));
    for (int shift : {0, 8, 16}) {
        int got = static_cast<int>((pixel >> shift) & 0xFF),
            want = static_cast<int>((wanted >> shift) & 0xFF);
        if (std::abs(got - want) > 12) {
            char text[8];
            std::snprintf(text, sizeof text, "%06x", pixel);
            std::cout << text << "\n";
            return 1;
        }
    }
    return 0;
}
