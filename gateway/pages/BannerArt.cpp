#include "gateway/pages/BannerArt.h"

#include "gateway/pages/ArtCanvas.h"

#include <cstdint>

namespace gateway {

namespace {

struct BannerArtGradient {
    uint32_t from, to;
};

const BannerArtGradient kBannerArtGradients[] = {
    {0xF7931E, 0xE35F05}, {0xF2646F, 0xC62F2A}, {0xF5A623, 0xD68700},
    {0xEA6E09, 0xB8480A}, {0xDE5E54, 0x9E2F2A},
};
// The strip's pictures have the shape of the home strip's items (160 x 105 points), at scale 2.
constexpr int kBannerArtWidth = 320;
constexpr int kBannerArtHeight = 210;
constexpr uint32_t kBannerArtWhite = 0xFFFFFF;
constexpr uint32_t kBannerArtGold = 0xFFD56B;
constexpr uint32_t kBannerArtGoldRim = 0xE0A100;

const BannerArtGradient& bannerArtGradientFor(long long index) {
    const long long count = static_cast<long long>(std::size(kBannerArtGradients));
    return kBannerArtGradients[((index % count) + count) % count];
}

// A gold coin with its rim and the character 金.
void bannerArtCoin(ArtCanvas& art, double x, double y, double radius) {
    art.fillCircle(x, y, radius, kBannerArtGold);
    art.strokeCircle(x, y, radius * 0.9, radius * 0.08, kBannerArtGoldRim);
    double size = radius * 0.9;
    double width = art.textWidth("金", size, true);
    art.text("金", x - width / 2, y - size * 0.72, width + 1, size, true, kBannerArtGoldRim);
}

// A small rounded label in translucent white.
void bannerArtLabel(ArtCanvas& art, const std::string& text, double x, double y, double size) {
    double width = art.textWidth(text, size, false) + size;
    art.fillRoundedRect(x, y, width, size * 1.6, size * 0.8, kBannerArtWhite, 0.25);
    art.text(text, x + size / 2, y + size * 0.2, width, size, false, kBannerArtWhite);
}

} // namespace

std::string bannerPng(int index, const std::string& headline) {
    ArtCanvas art(kBannerArtWidth, kBannerArtHeight);
    const BannerArtGradient& colours = bannerArtGradientFor(index - 1);
    art.fillGradient(colours.from, colours.to);
    art.fillCircle(300, 30, 60, kBannerArtWhite, 0.08);
    // The headline and the coins stay within the middle band, which the older home screen's banner
    // keeps (a 3:1 banner filled at its full width); the label above it is the strip's alone.
    bannerArtCoin(art, 268, 108, 44);
    bannerArtCoin(art, 218, 138, 20);
    bannerArtLabel(art, "Quorvel", 16, 16, 16);
    art.text(headline, 16, 58, 200, 26, true, kBannerArtWhite, 2);
    return art.png();
}

std::string newsPng(long long id, const std::string& headline, const std::string& label) {
    ArtCanvas art(702, 300);
    const BannerArtGradient& colours = bannerArtGradientFor(id + 2);
    art.fillGradient(colours.from, colours.to);
    art.fillCircle(640, 40, 120, kBannerArtWhite, 0.08);
    art.fillCircle(560, 300, 90, kBannerArtWhite, 0.06);
    bannerArtCoin(art, 600, 190, 70);
    bannerArtLabel(art, label, 32, 32, 24);
    art.text(headline, 32, 110, 470, 44, true, kBannerArtWhite, 2);
    art.text("Quorvel", 32, 246, 470, 22, false, 0xFFF1E0);
    return art.png();
}

} // namespace gateway
