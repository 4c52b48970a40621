#include "tests/platform/render/RenderFixture.h"

#include "tests/support/screens/FixtureScreens.h"

#include <cstdlib>
#include <set>

namespace {

class ScreenRenderTest : public RenderFixture, public ::testing::WithParamInterface<std::string> {};

// Every fixture screen, on every device profile the application distinguishes, paints a frame of the
// device's pixel size that a PNG file keeps.
TEST_P(ScreenRenderTest, EveryTabOfTheFixtureFramePaintsAtTheDevicePixelSize) {
    auto profile = ui::DeviceProfile::named(GetParam());
    ASSERT_TRUE(profile);
    ui::DeviceProfile::setCurrent(*profile);
    auto tabs = fixtures::makeTabFrame();
    auto window = show(tabs);
    for (int tab = 0; tab < 4; ++tab) {
        tabs->setSelectedIndex(tab);
        render::Frame frame = paint(*window, profile->scale);
        EXPECT_EQ(frame.width(), profile->pixelSize().width);
        EXPECT_EQ(frame.height(), profile->pixelSize().height);

        std::string path = folder.path() + "/" + GetParam() + "-" + std::to_string(tab) + ".png";
        if (const char* keep = std::getenv("RENDER_TEST_OUTPUT"))
            path = std::string(keep) + "/" + GetParam() + "-" + std::to_string(tab) + ".png";
        ASSERT_TRUE(frame.writePNG(path));
        auto reread = render::Frame::readPNG(path);
        ASSERT_TRUE(reread);
        EXPECT_TRUE(sameFrames(frame, *reread)) << path;

        // Something was drawn: bars, text and pictures give many colours.
        std::set<std::uint32_t> colours;
        for (int y = 0; y < frame.height(); y += 7)
            for (int x = 0; x < frame.width(); x += 7)
                colours.insert(frame.pixel(x, y));
        EXPECT_GT(colours.size(), 20u) << "tab " << tab;
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ScreenRenderTest,
                         ::testing::Values("iphone4", "iphone5", "iphone6", "iphone6plus"));

} // namespace
