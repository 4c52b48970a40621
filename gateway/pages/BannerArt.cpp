#include "gateway/pages/BannerArt.h"

#include "gateway/pages/PngImage.h"

namespace gateway {

namespace {

struct BannerArtColour {
    uint8_t red, green, blue;
};

const BannerArtColour kBannerArtBackgrounds[] = {
    {240, 82, 51}, {253, 122, 89}, {234, 110, 9}, {222, 94, 84}, {247, 163, 18},
};

void drawCoin(PngImage& image, int centreX, int centreY, int radius) {
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            const int distance = x * x + y * y;
            if (distance > radius * radius) continue;
            const bool rim = distance > (radius - 6) * (radius - 6);
            image.setPixel(centreX + x, centreY + y, rim ? 201 : 255, rim ? 146 : 204, rim ? 12 : 51);
        }
    }
}

} // namespace

std::string bannerPng(int index) {
    constexpr int kWidth = 320;
    constexpr int kHeight = 210;
    const BannerArtColour background = kBannerArtBackgrounds[(index > 0 ? index - 1 : 0) % 5];
    PngImage image(kWidth, kHeight);
    image.fillRect(0, 0, kWidth, kHeight, background.red, background.green, background.blue);
    // A lighter band across the card, placed by the image's index so each banner looks different.
    image.fillRect(0, 150 - 10 * (index % 4), kWidth, 24, 255, 236, 210);
    drawCoin(image, 230 - 20 * (index % 3), 90, 52);
    return image.encode();
}

} // namespace gateway
