#include "market/YTMainViewController.h"
#include "tests/market/MarketScreens.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextMeasurer.h"

namespace {

class HomeTabLayout : public MarketScreens {
protected:
    std::shared_ptr<YTMainViewController> home() const { return app->mainVC; }
    static ui::Rect inWindow(const ui::View& view) { return view.convertRectTo(view.bounds(), nullptr); }
};

// The page scrolls between the status bar and the tab bar, so that neither lies over what it shows:
// at its top, and scrolled to its end, where the last picture stands whole above the tab bar.
TEST_F(HomeTabLayout, ThePageStaysBetweenTheStatusBarAndTheTabBarOnEveryPhone) {
    for (const std::string& phone : ui::DeviceProfile::names()) {
        SCOPED_TRACE(phone);
        device = phone;
        restart();
        launch();
        const ui::DeviceProfile& profile = ui::DeviceProfile::current();
        const double tabBarTop = profile.screenSize.height - ui::TabBar::kHeight;
        auto page = home()->_backScrollView;
        EXPECT_GE(inWindow(*page).minY(), profile.statusBarHeight);
        EXPECT_LE(inWindow(*page).maxY(), tabBarTop);

        page->setContentOffset(page->maximumContentOffset());
        settle();
        auto last = page->viewWithTag(YTMainViewController::kFiveAdvantagesTag);
        ASSERT_TRUE(last);
        EXPECT_LE(inWindow(*last).maxY(), tabBarTop);
        EXPECT_GE(inWindow(*last).minY(), profile.statusBarHeight);
    }
}

// The price card's texts and the strip's title begin at one left edge, a text's leading blanks
// counted as room before it.
TEST_F(HomeTabLayout, TheCardsTextsStartAtOneLeftEdge) {
    setPrice("958.6");
    launch();
    auto textLeft = [](const std::shared_ptr<ui::View>& view) {
        auto label = std::dynamic_pointer_cast<ui::Label>(view);
        if (!label) return -1.0;
        const std::string& text = label->text();
        const std::string blanks = text.substr(0, text.find_first_not_of(' '));
        const double lead = blanks.empty() ? 0 : ui::TextMeasurer::measure(blanks, label->font()).width;
        return inWindow(*label).minX() + lead;
    };
    const double edge = textLeft(driver->findByText("活期金"));
    EXPECT_GT(edge, 10) << "clear of the screen's edge";
    for (const auto& label : {std::static_pointer_cast<ui::View>(home()->_goldPriceLabel),
                              driver->findContainingText("最新金价(参考"), driver->findByText("最新消息")}) {
        ASSERT_TRUE(label);
        SCOPED_TRACE(std::dynamic_pointer_cast<ui::Label>(label)->text());
        EXPECT_NEAR(textLeft(label), edge, 0.5);
    }
}

} // namespace
