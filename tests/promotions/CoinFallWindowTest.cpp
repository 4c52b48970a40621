#include "tests/promotions/PromotionsFixture.h"

#include "promotions/RedPacketViewController.h"

#include "platform/render/Frame.h"
#include "platform/shell/DesktopShell.h"

#include <SDL.h>

#include <filesystem>
#include <optional>

namespace {

// The desktop window on SDL's off-screen video driver, so that the frames do not depend on a display.
class CoinFallWindowTest : public PromotionsFixture {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        PromotionsFixture::SetUp();
    }
    void TearDown() override {
        PromotionsFixture::TearDown();
        ::unsetenv("SDL_VIDEODRIVER");
    }

    // A window opened on the screen as it stands at the manual clock's now: it paints one frame, then
    // closes; the frame is written to `path`.
    static std::optional<render::Frame> paintInWindow(const std::string& path) {
        shell::DesktopShell desktop;
        if (!desktop.open()) return std::nullopt;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        if (desktop.run() != 0 || !desktop.paintedFrame()) return std::nullopt;
        const render::Frame& painted = *desktop.paintedFrame();
        if (!painted.writePNG(path)) return std::nullopt;
        return render::Frame::readPNG(path);
    }

    static bool samePixels(const render::Frame& a, const render::Frame& b) {
        if (a.width() != b.width() || a.height() != b.height()) return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return false;
        return true;
    }
};

// A share opened in the window: frames painted half a second apart while the coins fall each show them
// further down (the window paints the fall as it goes, not the coins' final places, which lie below the
// screen). The frames, and one after the fall, stay in coin-frames/ of the test's build folder: a short
// recording of the fall.
TEST_F(CoinFallWindowTest, TheWindowPaintsTheCoinsAsTheyFall) {
    launchWithGold("0");
    receiveShare("2", "1");
    openRedPackets();
    auto page = std::dynamic_pointer_cast<RedPacketViewController>(driver->topController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver->tap(driver->findByTag(RedPacketViewController::kOpenButtonTag)));

    const std::filesystem::path folder = COIN_FRAMES_FOLDER;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<render::Frame> falling;
    for (int frame = 1; frame <= 4; ++frame) {
        driver->advance(frame == 1 ? 0.3 : 0.5);
        auto painted = paintInWindow((folder / ("coins-" + std::to_string(frame) + ".png")).string());
        ASSERT_TRUE(painted) << "frame " << frame;
        falling.push_back(std::move(*painted));
    }
    driver->advance(RedPacketViewController::kCoinFall + 1);
    auto settled = paintInWindow((folder / "coins-5.png").string());
    ASSERT_TRUE(settled);

    for (std::size_t i = 1; i < falling.size(); ++i)
        EXPECT_FALSE(samePixels(falling[i - 1], falling[i]))
            << "frame " << i + 1 << " shows the coins where they were";
}

} // namespace
