/*
 * Loads pictures into image views from a local HTTP server and checks placeholders, shared
 * transfers, caching, failures and the order of answers. A request returns at once with the
 * placeholder showing; the answer arrives only while the run loop turns, so tests run the loop
 * between asking and checking. Pictures are told apart by size, by the red value of a pixel, or by
 * comparing image pointers.
 */
#include "KitFixtures.h"
#include "LoopbackServer.h"

#include "tests/platform/ui/PictureBytes.h"

#include "platform/kits/ImageLoader.h"
#include "platform/ui/Bitmap.h"

#include <gtest/gtest.h>

using namespace kits;

namespace {

// The loader is one shared object, so it is reset before and after a test to keep cached pictures
// and transfer counts from leaking into the next. The destructor's reset runs before the members
// go, while the stage's environment and the server still exist.
struct Loading {
    kittest::Stage stage;
    kittest::LoopbackServer server;
    ImageLoader& loader = ImageLoader::shared();
    std::shared_ptr<const ui::Image> placeholder =
        std::make_shared<ui::Image>("yt_collectionDefaultImage", "", ui::Size{160, 105}, 2);

    Loading() {
        loader.reset();
        server.serve("/img/banner1.png", {200, "image/png", picturetest::pngBytes(320, 210, 1, 0, 0), {}});
        server.serve("/img/photo.jpg", {200, "image/jpeg", picturetest::jpegBytes(40, 30, 0, 0, 255), {}});
    }
    ~Loading() { loader.reset(); }
    void runPending() { foundation::Environment::current().runLoop->runUntilIdle(10); }
};

// Needs an image with a bitmap of at least 6 by 6 pixels. The banner gives 255; a picture made
// without red gives 0.
int redOf(const ui::Image& image) {
    return picturetest::channels(image.bitmap()->pixel(5, 5)).red;
}

} // namespace

TEST(ImageLoader, ShowsThePlaceholderThenThePictureAndServesTheCacheAtOnce) {
    Loading l;
    auto first = ui::make<ui::ImageView>(ui::Rect{0, 0, 160, 105});
    auto second = ui::make<ui::ImageView>(ui::Rect{0, 0, 160, 105});
    std::vector<std::string> outcomes;
    l.loader.setImage(first, l.server.url("/img/banner1.png"), l.placeholder,
                      [&](const std::shared_ptr<const ui::Image>& image, const std::string& error) {
                          outcomes.push_back(image ? "image" : "error " + error);
                      });
    // Asked for before the loop has run, so the first transfer is still under way and this view
    // has to join it.
    l.loader.setImage(second, l.server.url("/img/banner1.png"), l.placeholder);
    EXPECT_EQ(first->image(), l.placeholder) << "the placeholder shows at once";
    l.runPending();
    ASSERT_TRUE(first->image() && first->image()->bitmap());
    EXPECT_EQ(first->image()->size(), (ui::Size{320, 210}));
    EXPECT_EQ(redOf(*first->image()), 255);
    EXPECT_EQ(second->image(), first->image()) << "both views share the one transfer";
    EXPECT_EQ(l.server.hits("/img/banner1.png"), 1);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"image"}));

    auto third = ui::make<ui::ImageView>();
    l.loader.setImage(third, l.server.url("/img/banner1.png"), l.placeholder);
    // The loop has not run since the request, so the picture can only have come from the cache.
    EXPECT_EQ(third->image(), first->image()) << "a cached picture shows without waiting";
    EXPECT_EQ(l.loader.transfersStarted(), 1);

    l.loader.setImage(third, l.server.url("/img/photo.jpg"), l.placeholder);
    l.runPending();
    ASSERT_TRUE(third->image() && third->image()->bitmap());
    EXPECT_EQ(third->image()->size(), (ui::Size{40, 30}));
}

TEST(ImageLoader, AnythingButAPictureLeavesThePlaceholder) {
    Loading l;
    l.server.serveHTML("/img/page.png", "<html><body>not a picture</body></html>");
    std::string png = picturetest::pngBytes(20, 20, 0, 1, 0);
    // A PNG ends with a 12-byte IEND chunk, so cutting 20 bytes removes it and the last 8 bytes of
    // the chunk before it, while the header stays intact.
    l.server.serve("/img/cut.png", {200, "image/png", png.substr(0, png.size() - 20), {}});
    // The body is a whole picture, so the status of 500 alone must make this a failure.
    l.server.serve("/img/gone.png", {500, "image/png", png, {}});
    struct Case {
        const char* name;
        std::string url;
    };
    for (const Case& c : {Case{"empty address", ""}, Case{"not found", l.server.url("/img/missing.png")},
                          Case{"server error", l.server.url("/img/gone.png")},
                          Case{"an HTML page", l.server.url("/img/page.png")},
                          Case{"a cut picture", l.server.url("/img/cut.png")},
                          Case{"nobody listening", "http://127.0.0.1:1/img/banner1.png"},
                          Case{"not a web address", "yt_collectionDefaultImage"}}) {
        auto view = ui::make<ui::ImageView>();
        std::string error;
        l.loader.setImage(view, c.url, l.placeholder,
                          [&](const std::shared_ptr<const ui::Image>& image, const std::string& e) {
                              // The prefix makes the text non-empty even if the loader gave no
                              // message, so a still empty string means that the callback did not
                              // run or brought an image.
                              error = image ? "" : "failed: " + e;
                          });
        l.runPending();
        EXPECT_EQ(view->image(), l.placeholder) << c.name;
        EXPECT_NE(error, "") << c.name;
        EXPECT_EQ(l.loader.cachedImage(c.url), nullptr) << c.name;
    }
}

TEST(ImageLoader, ALaterRequestOnTheSameViewWinsOverAnEarlierAnswer) {
    Loading l;
    l.server.serve("/img/slow.png", {200, "image/png", picturetest::pngBytes(30, 30, 0, 1, 0), {}});
    // Holding the answer fixes the order: the banner is certain to arrive first.
    l.server.hold("/img/slow.png");
    auto cell = ui::make<ui::ImageView>();
    l.loader.setImage(cell, l.server.url("/img/slow.png"), l.placeholder);    // the row shown first
    l.loader.setImage(cell, l.server.url("/img/banner1.png"), l.placeholder); // the row after reuse
    auto& loop = *foundation::Environment::current().runLoop;
    // Waits for the picture to change instead of for an idle loop, as the held transfer is still
    // outstanding.
    loop.runUntil([&] { return cell->image() != l.placeholder; }, 10);
    EXPECT_EQ(redOf(*cell->image()), 255);
    l.server.release("/img/slow.png");
    l.runPending();
    // The slow picture has no red, so this would be 0 if it had replaced the banner.
    EXPECT_EQ(redOf(*cell->image()), 255) << "the earlier row's picture came late and was not shown";
    EXPECT_TRUE(l.loader.cachedImage(l.server.url("/img/slow.png"))) << "but it is cached for later";
}
