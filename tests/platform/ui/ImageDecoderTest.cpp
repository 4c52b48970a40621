/*
 * Pictures are encoded in memory by the PictureBytes.h helpers and decoded again, so no image
 * files are needed. One test checks size, scale and single pixels of good pictures; the other
 * damages such bytes and expects a null result from both ImageDecoder and Image, not a partly
 * filled bitmap.
 */
#include "PictureBytes.h"

#include "platform/ui/Bitmap.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace ui;
using picturetest::channels;

TEST(ImageDecoder, DecodesPNGAndJPEGIntoPremultipliedPixelsAtTheirScale) {
    auto png = Image::fromData(picturetest::pngBytes(6, 4, 1, 0, 0, 0.5), 2, "banner@2x");
    ASSERT_TRUE(png);
    // Size is in points: 6 by 4 pixels at scale 2 give 3 by 2.
    EXPECT_EQ(png->size(), (Size{3, 2}));
    EXPECT_EQ(png->scale(), 2);
    EXPECT_TRUE(png->path().empty());
    ASSERT_TRUE(png->bitmap());
    EXPECT_EQ(png->bitmap()->width(), 6);
    auto half = channels(png->bitmap()->pixel(3, 2));
    EXPECT_EQ(half.alpha, 128);
    EXPECT_NEAR(half.red, 128, 1) << "premultiplied by its alpha";
    EXPECT_EQ(half.green, 0);
    auto corner = channels(png->bitmap()->pixel(0, 0));
    // Only the top-left pixel is white, and the red fill has no blue, so flipped rows or columns
    // would give 0 here.
    EXPECT_EQ(corner.blue, 255) << "rows and columns in place";

    auto jpeg = Image::fromData(picturetest::jpegBytes(16, 8, 250, 120, 10));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->size(), (Size{16, 8}));
    auto orange = channels(jpeg->bitmap()->pixel(9, 5));
    EXPECT_EQ(orange.alpha, 255);
    // JPEG is lossy, so the three differences together may reach 12.
    EXPECT_LE(std::abs(orange.red - 250) + std::abs(orange.green - 120) + std::abs(orange.blue - 10), 12);
}

TEST(ImageDecoder, RefusesBytesThatAreNoWholePicture) {
    std::string png = picturetest::pngBytes(4, 4, 0, 1, 0);
    std::string jpeg = picturetest::jpegBytes(64, 64, 0, 0, 0, true);
    std::string hugePng = png;
    // Byte 16 is the high byte of the big-endian width, after 8 signature, 4 length and 4 type
    // bytes.
    hugePng[16] = 0x7F; // a forged width of about two thousand million pixels
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c :
         {Case{"empty", ""}, Case{"an HTML page", "<html><title>404</title></html>"},
          Case{"a cut PNG", png.substr(0, png.size() / 2)}, Case{"a PNG signature alone", png.substr(0, 8)},
          Case{"a JPEG cut in its header", jpeg.substr(0, 40)},
          Case{"a JPEG cut in its pixels", jpeg.substr(0, jpeg.size() * 3 / 4)},
          Case{"a forged PNG size", hugePng}}) {
        EXPECT_EQ(ImageDecoder::decode(c.bytes), nullptr) << c.name;
        EXPECT_EQ(Image::fromData(c.bytes), nullptr) << c.name;
    }
}
