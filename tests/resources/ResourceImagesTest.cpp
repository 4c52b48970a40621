#include "platform/ui/Image.h"
#include "platform/ui/ResourceResolver.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include <jpeglib.h>

namespace fs = std::filesystem;

namespace {

struct Pixels {
    int width = 0;
    int height = 0;
    bool anyInk = false;    // some pixel not fully transparent
    uint32_t commonest = 0; // the commonest colour of the opaque pixels, 0xRRGGBB
};

std::optional<Pixels> decodePng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    Pixels pixels{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::map<uint32_t, int> counts;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride)[x];
            if ((p >> 24) == 0) continue;
            pixels.anyInk = true;
            if ((p >> 24) == 0xFF) ++counts[p & 0xFFFFFF];
        }
    int most = 0;
    for (auto [colour, count] : counts)
        if (count > most) {
            most = count;
            pixels.commonest = colour;
        }
    cairo_surface_destroy(surface);
    return pixels;
}

struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

// Decodes every scan line, so a damaged file fails here rather than in the renderer.
std::optional<Pixels> decodeJpeg(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegFailed;
    JSAMPLE* row = nullptr;
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(row);
        std::fclose(file);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    row = static_cast<JSAMPLE*>(std::malloc(static_cast<size_t>(info.output_width) * info.output_components));
    while (info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, &row, 1);
    Pixels pixels{static_cast<int>(info.output_width), static_cast<int>(info.output_height), true};
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(row);
    std::fclose(file);
    return pixels;
}

std::optional<Pixels> decode(const std::string& path) {
    return path.ends_with(".jpg") ? decodeJpeg(path) : decodePng(path);
}

nlohmann::json manifestEntries() {
    std::ifstream in(GOLD_IMAGE_MANIFEST);
    return nlohmann::json::parse(in)["images"];
}

} // namespace

// Every name a screen uses finds, through the application's resolver, a drawn file whose pixels
// match the listed size at the listed scale.
TEST(ResourceImages, EverySpellingResolvesToADecodedPictureOfItsSize) {
    auto resolver = ui::ResourceResolver::standard();
    for (const auto& entry : manifestEntries()) {
        std::vector<std::string> spellings{entry["name"].get<std::string>()};
        for (const auto& spelling : entry.value("spellings", nlohmann::json::array()))
            spellings.push_back(spelling.get<std::string>());
        double width = entry["size"][0], height = entry["size"][1];
        int scale = entry.value("scale", 2);
        for (const std::string& spelling : spellings) {
            SCOPED_TRACE(spelling);
            auto image = resolver->image(spelling);
            ASSERT_TRUE(image);
            ASSERT_FALSE(image->path().empty()) << "no file, only the manifest's size";
            EXPECT_EQ(image->scale(), scale);
            EXPECT_EQ(image->size(), (ui::Size{width, height}));
            auto pixels = decode(image->path());
            ASSERT_TRUE(pixels) << image->path();
            EXPECT_EQ(pixels->width, static_cast<int>(std::lround(width * scale)));
            EXPECT_EQ(pixels->height, static_cast<int>(std::lround(height * scale)));
            EXPECT_TRUE(pixels->anyInk) << "a blank picture";
        }
    }
}

// The launch screen and the welcome pages choose their picture by the display's pixel size, so
// each must have exactly that size.
TEST(ResourceImages, FullScreenPicturesHaveTheirDisplaySizes) {
    struct Case {
        const char* name;
        int width, height;
    };
    const Case cases[] = {
        {"LaunchImage-700", 640, 960},       {"LaunchImage-700-568h", 640, 1136},
        {"LaunchImage-800-667h", 750, 1334}, {"LaunchImage-800-Portrait-736h", 1242, 2208},
        {"iPhone4_1.jpg", 640, 960},         {"iPhone4_2.jpg", 640, 960},
        {"iPhone4_3.jpg", 640, 960},         {"iPhone6_1.jpg", 750, 1334},
        {"iPhone6_2.jpg", 750, 1334},        {"iPhone6_3.jpg", 750, 1334},
    };
    auto resolver = ui::ResourceResolver::standard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = resolver->image(c.name);
        ASSERT_TRUE(image);
        auto pixels = decode(image->path());
        ASSERT_TRUE(pixels);
        EXPECT_EQ(pixels->width, c.width);
        EXPECT_EQ(pixels->height, c.height);
    }
}

// Tab items show their pictures in their own colours: grey normally, the tint orange when selected.
TEST(ResourceImages, SelectedTabPicturesAreOrangeAndTheOthersGrey) {
    auto resolver = ui::ResourceResolver::standard();
    for (const char* tab : {"导航首页", "导航资讯", "导航提金", "导航我的"}) {
        SCOPED_TRACE(tab);
        auto normal = decode(resolver->image(std::string(tab) + ".png")->path());
        auto selected = decode(resolver->image(std::string(tab) + "选中.png")->path());
        ASSERT_TRUE(normal && selected);
        uint32_t grey = normal->commonest;
        EXPECT_TRUE(grey >> 16 == (grey & 0xFF) && (grey >> 8 & 0xFF) == (grey & 0xFF)) << std::hex << grey;
        EXPECT_EQ(selected->commonest, 0xEA6E09u) << std::hex << selected->commonest;
    }
}

namespace {

struct Rgb {
    double red, green, blue; // 0 to 1
};

double luminance(const Rgb& c) {
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

// How far apart two colours stand for a reader, from 1 (the same) to 21 (black on white).
double contrast(const Rgb& a, const Rgb& b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mean colour of a rectangle of a PNG picture, given in points.
Rgb meanColour(const std::string& path, int scale, double x, double y, double width, double height) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    double sums[3] = {0, 0, 0};
    int count = 0;
    for (int py = static_cast<int>(y * scale); py < static_cast<int>((y + height) * scale); ++py)
        for (int px = static_cast<int>(x * scale); px < static_cast<int>((x + width) * scale); ++px) {
            uint32_t p = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(py) * stride)[px];
            for (int channel = 0; channel < 3; ++channel)
                sums[channel] += (p >> (16 - 8 * channel) & 0xFF) / 255.0;
            ++count;
        }
    cairo_surface_destroy(surface);
    return {sums[0] / count, sums[1] / count, sums[2] / count};
}

} // namespace

// The texts the screens place on the red-packet cards read clearly: the red kind and grams, the grey
// greeting and the black offer titles stand out against the card under them, while the card's right
// end, under the round buttons, stays red.
TEST(ResourceImages, TextsOnTheRedPacketCardsStandOut) {
    const Rgb red{0.98, 0.15, 0.12}, grey{0.5, 0.5, 0.5}, black{0, 0, 0};
    struct Case {
        const char* picture;
        double labelsWidth; // from x 10, where the labels of the rows start, inside the card's edge
    };
    auto resolver = ui::ResourceResolver::standard();
    for (const Case& c : {Case{"bg-red", 200}, Case{"红包背景", 190}}) {
        SCOPED_TRACE(c.picture);
        auto image = resolver->image(c.picture);
        ASSERT_TRUE(image);
        ui::Size size = image->size();
        Rgb under = meanColour(image->path(), image->scale(), 10, 8, c.labelsWidth, size.height - 16);
        for (const Rgb& text : {red, grey, black})
            EXPECT_GE(contrast(text, under), 3.5);
        Rgb end = meanColour(image->path(), image->scale(), size.width - 60, 20, 50, size.height - 40);
        EXPECT_GT(end.red, 0.8);
        EXPECT_LT(end.green, 0.45);
    }
}

// The white texts the screens place on the coloured headers read clearly: the login line on the
// account tab's header, the earnings on the home tab's picture, the packet's kind and grams on the
// detail's pattern.
TEST(ResourceImages, WhiteTextsOnTheColouredHeadersStandOut) {
    const Rgb white{1, 1, 1};
    struct Case {
        const char* picture;
        double x, y, width, height; // where the texts stand, in points
    };
    auto resolver = ui::ResourceResolver::standard();
    for (const Case& c : {Case{"我的背景", 80, 25, 280, 30}, Case{"首页背景", 0, 20, 375, 165},
                          Case{"bg-xiangqing", 0, 0, 60, 60}}) {
        SCOPED_TRACE(c.picture);
        auto image = resolver->image(c.picture);
        ASSERT_TRUE(image);
        EXPECT_GE(contrast(white, meanColour(image->path(), image->scale(), c.x, c.y, c.width, c.height)),
                  3.4);
    }
}

// resgen refuses a manifest it cannot honour rather than writing a partial or wrong folder.
TEST(ResourceGenerator, RefusesABadManifestAndWritesNoPictureList) {
    struct Case {
        const char* what;
        const char* images;
    };
    const Case cases[] = {
        {"one name for two pictures",
         R"([{"name": "kuozhan", "size": [7, 14], "kind": "icon", "symbol": "chevron-right"},
             {"name": "箭头", "spellings": ["kuozhan@2x.png"], "size": [8, 14], "kind": "icon"}])"},
        {"an unknown symbol", R"([{"name": "a", "size": [10, 10], "kind": "icon", "symbol": "nothing"}])"},
        {"a size of part of a pixel", R"([{"name": "a", "size": [10.25, 10], "kind": "icon"}])"},
        {"a colour that is no colour", R"([{"name": "a", "size": [10, 10], "kind": "icon", "fill": "red"}])"},
    };
    fs::path folder = fs::temp_directory_path() / ("resgen-test-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / "manifest.json") << R"({"images": )" << c.images << "}";
        std::string command = std::string("\"") + RESGEN_PROGRAM + "\" \"" +
                              (folder / "manifest.json").string() + "\" \"" + (folder / "out").string() +
                              "\" 2>/dev/null";
        EXPECT_NE(std::system(command.c_str()), 0);
        EXPECT_FALSE(fs::exists(folder / "out" / "images.json"));
    }
    fs::remove_all(folder);
}
