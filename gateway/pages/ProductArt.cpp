/*
 * Draws a product's picture at a fixed 300 x 200 pixels and returns it as PNG. productPng paints
 * the background, then a light strip, then one of three gold shapes chosen by the product type;
 * each step paints over the one before, so the order matters. The shapes use fixed coordinates
 * that suit this size.
 */
#include "gateway/pages/ProductArt.h"

#include "gateway/pages/PngImage.h"

namespace gateway {

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

struct ProductArtColour {
    uint8_t red, green, blue;
};

const ProductArtColour kProductArtBackgrounds[] = {
    {52, 49, 80}, {120, 40, 40}, {40, 80, 110}, {70, 100, 60}, {90, 60, 110}, {60, 60, 60},
};
const ProductArtColour kGold{232, 180, 48};
const ProductArtColour kGoldLight{255, 222, 120};
const ProductArtColour kGoldDark{176, 122, 20};

void fill(PngImage& image, int x, int y, int width, int height, ProductArtColour colour) {
    image.fillRect(x, y, width, height, colour.red, colour.green, colour.blue);
}

// A bar seen from above: a trapezoid with a lighter top face.
void drawBar(PngImage& image) {
    for (int row = 0; row < 90; ++row) {
        // The top 20 rows widen by a pixel on each side: row 0 is 120 wide from x 90, and from row
        // 20 on the bar is 160 wide from x 70.
        const int inset = row < 20 ? 20 - row : 0;
        const ProductArtColour colour = row < 20 ? kGoldLight : (row > 75 ? kGoldDark : kGold);
        fill(image, 70 + inset, 55 + row, 160 - 2 * inset, 1, colour);
    }
}

void drawMedal(PngImage& image) {
    constexpr int kRadius = 70;
    for (int y = -kRadius; y <= kRadius; ++y) {
        for (int x = -kRadius; x <= kRadius; ++x) {
            // Squared distances are compared, which needs no square root. The disc ends at 4900
            // and the rim begins beyond 62 * 62 = 3844. The star is a cross with arms 11 pixels
            // wide, x or y from -5 to 5, inside a radius of 30.
            const int distance = x * x + y * y;
            if (distance > kRadius * kRadius) continue;
            const bool rim = distance > (kRadius - 8) * (kRadius - 8);
            const bool star = distance < 30 * 30 && (x * x < 36 || y * y < 36);
            const ProductArtColour colour = rim ? kGoldDark : (star ? kGoldLight : kGold);
            image.setPixel(150 + x, 100 + y, colour.red, colour.green, colour.blue);
        }
    }
}

// An ingot: a wide boat-shaped base and a raised middle.
void drawIngot(PngImage& image) {
    for (int row = 0; row < 50; ++row) {
        // The square makes the sides curve inwards: row 0 is 180 wide, and row 49 has an inset of
        // 2401 / 40 = 60, which leaves 60.
        const int inset = row * row / 40;
        fill(image, 60 + inset, 100 + row, 180 - 2 * inset, 1, row < 8 ? kGoldLight : kGold);
    }
    for (int row = 0; row < 35; ++row) {
        // Here the curve opens downwards. Row 0 has an inset of 40 and so no width, and row 34 has
        // the full 80, just above the base.
        const int inset = (35 - row) * (35 - row) / 30;
        fill(image, 110 + inset, 65 + row, 80 - 2 * inset, 1, row < 10 ? kGoldLight : kGoldDark);
    }
}

} // namespace

std::string productPng(const std::string& productType, int index) {
    // A negative index counts as 0. The 6 is the number of backgrounds and must change with the
    // table.
    const ProductArtColour background = kProductArtBackgrounds[(index > 0 ? index : 0) % 6];
    PngImage image(kWidth, kHeight);
    fill(image, 0, 0, kWidth, kHeight, background);
    // The strip's top is at 170, 162 or 154 as the index goes up, so index 4 puts it at 162. The
    // medal reaches down to y 170 and covers part of it.
    fill(image, 0, 170 - 8 * (index % 3), kWidth, 12, {255, 236, 210});
    if (productType == "2") {
        drawBar(image);
    } else if (productType == "1") {
        drawMedal(image);
    } else {
        drawIngot(image);
    }
    return image.encode();
}

} // namespace gateway
