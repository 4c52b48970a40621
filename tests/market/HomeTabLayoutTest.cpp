#include "market/YTMainViewController.h"
#include "tests/market/MarketScreens.h"

#include "core/SessionDefaults.h"

#include "platform/render/Frame.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace {

const ui::Color kHomeLayoutRed{0.94, 0.32, 0.2};
const ui::Color kHomeLayoutOrange{0.99, 0.48, 0.35};

class HomeTabLayout : public MarketScreens {
protected:
    std::shared_ptr<YTMainViewController> home() const { return app->mainVC; }
    static ui::Rect inWindow(const ui::View& view) { return view.convertRectTo(view.bounds(), nullptr); }
    void launchLoggedIn() {
        storeLoggedInCustomer();
        launch();
    }
    // The label of a block that shows `text`.
    static std::shared_ptr<ui::Label> labelIn(const ui::View& block, const std::string& text) {
        for (const auto& child : block.subviews())
            if (auto label = std::dynamic_pointer_cast<ui::Label>(child); label && label->text() == text)
                return label;
        return nullptr;
    }
    // The pictures a block shows, a button's own pictures aside.
    static int imagesIn(const ui::View& view) {
        if (dynamic_cast<const ui::Button*>(&view)) return 0;
        int count = dynamic_cast<const ui::ImageView*>(&view) ? 1 : 0;
        for (const auto& child : view.subviews())
            count += imagesIn(*child);
        return count;
    }
    // The colour the window shows at a point, in points.
    static ui::Color shownAt(const render::Frame& frame, ui::Point point) {
        const std::uint32_t p = frame.pixel(static_cast<int>(point.x * 2), static_cast<int>(point.y * 2));
        return ui::Color::rgb(static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF),
                              static_cast<int>(p & 0xFF));
    }
    // What the status bar's text is painted in: "dark" when some of its pixels are near black and none
    // near white, "light" for the reverse.
    static std::string statusBarInk(const render::Frame& frame, double width, double height) {
        bool black = false, white = false;
        for (int y = 0; y < static_cast<int>(height * 2); ++y)
            for (int x = 0; x < static_cast<int>(width * 2); ++x) {
                const std::uint32_t p = frame.pixel(x, y);
                const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
                black = black || (r < 40 && g < 40 && b < 40);
                white = white || (r > 230 && g > 230 && b > 230);
            }
        return black && !white ? "dark" : !black && white ? "light" : "mixed";
    }
    static bool isNear(const ui::Color& shown, const ui::Color& expected) {
        return std::abs(shown.red() - expected.red()) < 0.01 &&
               std::abs(shown.green() - expected.green()) < 0.01 &&
               std::abs(shown.blue() - expected.blue()) < 0.01;
    }
};

// With its navigation bar hidden the home tab lies under the transparent status bar: its page is the
// application frame's height less 29, H - 20 - 29 = H - 49 from the screen's top, exactly the room down
// to the tab bar, and needs no inset of its content. The red block reaches the screen's top, under the
// status bar's dark text; scrolled to its end, the last picture stands whole above the tab bar.
TEST_F(HomeTabLayout, ThePageRunsFromTheScreensTopToTheTabBarOnEveryPhone) {
    for (const std::string& phone : ui::DeviceProfile::names()) {
        SCOPED_TRACE(phone);
        device = phone;
        restart();
        launch();
        const ui::DeviceProfile& profile = ui::DeviceProfile::current();
        const double width = profile.screenSize.width;
        const double tabBarTop = profile.screenSize.height - ui::TabBar::kHeight;
        EXPECT_EQ(inWindow(*home()->view()), (ui::Rect{0, 0, width, tabBarTop}));
        auto page = home()->_backScrollView;
        EXPECT_EQ(home()->view()->subviews(), std::vector<std::shared_ptr<ui::View>>{page})
            << "the page alone";
        EXPECT_EQ(inWindow(*page), (ui::Rect{0, 0, width, profile.screenSize.height - 49}));
        EXPECT_EQ(page->frame().height(), profile.applicationFrame().height() - 29);
        EXPECT_EQ(inWindow(*page).maxY(), inWindow(*app->m_TabBarCtr->tabBar()).minY())
            << "the tab bar's top";
        EXPECT_EQ(page->contentInset(), (ui::EdgeInsets{0, 0, 0, 0}));
        EXPECT_EQ(inWindow(*home()->_loginView), (ui::Rect{0, 0, width, 215}));

        render::Renderer renderer;
        render::Frame frame = renderer.paint(*driver->window(), 2);
        EXPECT_TRUE(isNear(shownAt(frame, {2, 2}), kHomeLayoutRed)) << "under the status bar";
        EXPECT_TRUE(isNear(shownAt(frame, {width - 2, profile.statusBarHeight + 2}), kHomeLayoutRed));
        EXPECT_EQ(driver->window()->statusBarStyle(), ui::StatusBarStyle::Default);
        EXPECT_EQ(statusBarInk(frame, width, profile.statusBarHeight), "dark");

        page->setContentOffset(page->maximumContentOffset());
        settle();
        auto last = page->viewWithTag(YTMainViewController::kFiveAdvantagesTag);
        ASSERT_TRUE(last);
        EXPECT_LE(inWindow(*last).maxY(), tabBarTop);
        EXPECT_NEAR(inWindow(*last).maxY() + 10, tabBarTop, 1e-9)
            << "scrolled to its end, 10 below the last picture";
    }
}

// Logged in, the balance header's red reaches the screen's top under the status bar's dark text too.
TEST_F(HomeTabLayout, TheBalanceHeadersRedReachesUnderTheStatusBar) {
    storeLoggedInCustomer();
    launch();
    const ui::DeviceProfile& profile = ui::DeviceProfile::current();
    const double width = profile.screenSize.width;
    ASSERT_FALSE(home()->_myGoldView->isHidden());
    EXPECT_EQ(inWindow(*home()->_myGoldView), (ui::Rect{0, 0, width, 215}));
    render::Renderer renderer;
    render::Frame frame = renderer.paint(*driver->window(), 2);
    EXPECT_TRUE(isNear(shownAt(frame, {2, 2}), kHomeLayoutRed));
    EXPECT_TRUE(isNear(shownAt(frame, {width / 2, 1}), kHomeLayoutRed));
    EXPECT_EQ(statusBarInk(frame, width, profile.statusBarHeight), "dark");
}

// Logged out, the banner is the plain red block with "注册/登录" alone on it, 29 points, white,
// centred, 85 from its top and 30 high; logged in, the balance header on the same red holds its
// texts, the hide toggle and the detail arrow, and no other picture.
TEST_F(HomeTabLayout, TheBannerAndTheBalanceHeaderStandOnThePlainRed) {
    setPrice("958.6");
    launch();
    const double width = ui::DeviceProfile::current().screenSize.width;
    auto banner = home()->_loginView;
    EXPECT_EQ(banner->frame(), (ui::Rect{0, 0, width, 215}));
    EXPECT_EQ(banner->backgroundColor(), kHomeLayoutRed);
    ASSERT_EQ(banner->subviews().size(), 1u) << "注册/登录 alone";
    auto login = labelIn(*banner, "注册/登录");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->frame(), (ui::Rect{0, 85, width, 30}));
    EXPECT_EQ(login->font(), ui::Font::systemFont(29));
    EXPECT_EQ(login->textColor(), ui::Color::whiteColor());
    EXPECT_EQ(login->textAlignment(), ui::TextAlignment::Center);
    EXPECT_FALSE(login->backgroundColor().has_value() && login->backgroundColor()->alpha() > 0);
    EXPECT_EQ(login->layer().borderWidth, 0);

    // The red shows plain from edge to edge, without a picture's shades or discs.
    render::Renderer renderer;
    render::Frame frame = renderer.paint(*driver->window(), 2);
    const ui::Rect shown = inWindow(*banner);
    for (ui::Point point : {ui::Point{2, 2}, ui::Point{width - 2, 2}, ui::Point{width - 2, 107},
                            ui::Point{2, 212}, ui::Point{width - 2, 212}, ui::Point{width / 2, 40}}) {
        const ui::Point at{shown.minX() + point.x, shown.minY() + point.y};
        EXPECT_TRUE(isNear(shownAt(frame, at), kHomeLayoutRed)) << "at " << point.x << ", " << point.y;
    }

    restart();
    launchLoggedIn();
    auto header = home()->_myGoldView;
    EXPECT_FALSE(header->isHidden());
    EXPECT_EQ(header->frame(), (ui::Rect{0, 0, width, 215}));
    EXPECT_EQ(header->backgroundColor(), kHomeLayoutRed);
    EXPECT_EQ(imagesIn(*header), 1) << "the detail arrow alone";
    int buttons = 0;
    for (const auto& child : header->subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(child)) {
            ++buttons;
            EXPECT_EQ(button->frame(), (ui::Rect{15, 30, 32, 32}));
        } else if (std::dynamic_pointer_cast<ui::ImageView>(child)) {
            EXPECT_EQ(child->frame(), (ui::Rect{width - 40, 100, 24, 24}));
        }
    EXPECT_EQ(buttons, 1);
}

// The current-gold card's and the strip's texts stand where they are given, the note with its
// leading blank.
TEST_F(HomeTabLayout, TheCardsTextsStandWhereTheyAreGiven) {
    setPrice("958.6");
    launch();
    struct Case {
        std::shared_ptr<ui::View> block;
        const char* text;
        ui::Point origin;
        double size;
        ui::Color color;
    };
    auto card = home()->_currentGoldBackView;
    auto strip = home()->_preferentialBackView;
    const ui::Color grey = ui::Color::white(0.6);
    for (const Case& c : {Case{card, "活期金", {5, 8.5}, 17, ui::Color::black()},
                          Case{card, "灵活买卖", {72, 8.5}, 14, kHomeLayoutOrange},
                          Case{card, "元/克", {115, 60}, 15, kHomeLayoutOrange},
                          Case{card, " 最新金价(参考上海黄金交易所金价)", {15, 85}, 12, grey},
                          Case{strip, "最新消息", {15, 8.5}, 17, ui::Color::black()}}) {
        SCOPED_TRACE(c.text);
        auto label = labelIn(*c.block, c.text);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->frame().origin, c.origin);
        EXPECT_EQ(label->font().pointSize(), c.size);
        EXPECT_EQ(label->textColor(), c.color);
    }
    auto flexible = labelIn(*card, "灵活买卖");
    ASSERT_TRUE(flexible);
    EXPECT_EQ(flexible->frame().size, (ui::Size{70, 20}));
    EXPECT_EQ(flexible->layer().cornerRadius, 10);
    EXPECT_EQ(flexible->layer().borderWidth, 0.6);
    EXPECT_EQ(home()->_goldPriceLabel->frame(), (ui::Rect{15, 50, 100, 30}));
}

} // namespace
