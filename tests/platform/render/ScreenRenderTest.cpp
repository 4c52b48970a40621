/*
 * Paints whole screens and checks the frame size, the PNG round trip and the status bar's text.
 * The parameterised test takes the name of a device profile, makes that profile current and paints
 * four tabs of the fixture frame in one window. The other test runs on the bare fixture, which
 * leaves the renderer's status bar option alone, and follows the style through a root, a pushed
 * and a presented screen.
 */
#include "tests/platform/render/RenderFixture.h"

#include "tests/support/screens/FixtureScreens.h"

#include "platform/ui/NavigationController.h"

#include <cstdlib>
#include <set>

namespace {

class ScreenRenderTest : public RenderFixture, public ::testing::WithParamInterface<std::string> {};

// Every fixture screen, on every device profile the application distinguishes, paints a frame of the
// device's pixel size that a PNG file keeps.
TEST_P(ScreenRenderTest, EveryTabOfTheFixtureFramePaintsAtTheDevicePixelSize) {
    auto profile = ui::DeviceProfile::named(GetParam());
    ASSERT_TRUE(profile);
    // This must come before show(), which sizes the window from the current profile.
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
        // Steps of 7 both ways read about one pixel in 49, enough to tell a drawn screen from a
        // blank one.
        for (int y = 0; y < frame.height(); y += 7)
            for (int x = 0; x < frame.width(); x += 7)
                colours.insert(frame.pixel(x, y));
        EXPECT_GT(colours.size(), 20u) << "tab " << tab;
    }
}

// A dark screen that asks for light content, alone, pushed or presented, gets white status bar text;
// other screens black.
class DarkScreen : public ui::ViewController {
public:
    // The channels add up to 110, between the limits 60 and 700 of the count below, so this ground
    // is neither light nor dark ink.
    void viewDidLoad() override { view()->setBackgroundColor(ui::Color::rgb(20, 30, 60)); }
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
};

TEST_F(RenderFixture, StatusBarTextFollowsTheStyleOfTheScreenInFront) {
    auto inkOfStatusBar = [&](ui::Window& window) {
        render::Frame frame = paint(window);
        int light = 0, dark = 0;
        // At scale 2 these 40 rows are the top 20 points. A white ground would itself count as
        // light, so the count tells the text's colour over a dark screen; a tie gives "dark".
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < frame.width(); ++x) {
                std::uint32_t p = rgb(frame.pixel(x, y));
                int level = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
                light += level > 700;
                dark += level < 60;
            }
        return light > dark ? "light" : "dark";
    };
    auto dark = ui::make<DarkScreen>();
    auto window = show(dark);
    EXPECT_STREQ(inkOfStatusBar(*window), "light");

    auto plain = ui::make<ui::ViewController>();
    auto navigation = ui::make<ui::NavigationController>(plain);
    navigation->setNavigationBarHidden(true, false);
    window->setRootViewController(navigation);
    window->layoutIfNeeded();
    EXPECT_EQ(window->statusBarStyle(), ui::StatusBarStyle::Default);
    navigation->pushViewController(ui::make<DarkScreen>(), false);
    EXPECT_EQ(window->statusBarStyle(), ui::StatusBarStyle::LightContent);
    // Popping first puts the plain screen back in front, so the light style read next has to come
    // from the presented screen.
    navigation->popViewController(false);
    plain->present(ui::make<DarkScreen>(), false);
    foundation::Environment::current().runLoop->runUntilIdle(5);
    EXPECT_EQ(window->statusBarStyle(), ui::StatusBarStyle::LightContent);
}

INSTANTIATE_TEST_SUITE_P(Profiles, ScreenRenderTest,
                         ::testing::Values("iphone4", "iphone5", "iphone6", "iphone6plus"));

} // namespace
