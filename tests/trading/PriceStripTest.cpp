/*
 * Checks on every phone profile that the gold price strip keeps its place and size on the buy and
 * sell screens and that its price text fits. Each round restarts the app on one phone, opens both
 * screens in turn, and measures the strip found in the front screen's views.
 */
#include "tests/trading/TradingFixture.h"

#include "core/GoldPriceView.h"
#include "trading/SellGoldViewController.h"
#include "trading/YTBuyGoldViewController.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextMeasurer.h"

namespace {

class PriceStrip : public TradingFixture {
protected:
    // Searches depth first, testing the view itself before its children, and returns the first
    // strip met or null if there is none.
    static std::shared_ptr<GoldPriceView> stripIn(const std::shared_ptr<ui::View>& view) {
        if (auto strip = std::dynamic_pointer_cast<GoldPriceView>(view)) return strip;
        for (const auto& child : view->subviews())
            if (auto strip = stripIn(child)) return strip;
        return nullptr;
    }
    // The strip of the screen in front spans the screen, 30 high; its price label, 160 wide, stands in
    // its middle, 5 from its top, the icon 30 points left of the label, and the whole text shows.
    void expectStrip(const std::string& screen) {
        SCOPED_TRACE(screen);
        auto strip = stripIn(driver->topController()->view());
        ASSERT_TRUE(strip);
        const double width = ui::DeviceProfile::current().screenSize.width;
        EXPECT_EQ(strip->frame(), (ui::Rect{0, 0, width, 30}));
        auto label = strip->priceLabel();
        // At a width of 375 the label starts at (375 - 160) / 2 = 107.5, which puts the icon at
        // 77.5.
        EXPECT_EQ(label->frame(), (ui::Rect{(width - 160) / 2, 5, 160, 20}));
        EXPECT_EQ(label->font(), ui::Font::systemFont(16));
        EXPECT_EQ(label->textAlignment(), ui::TextAlignment::Left);
        EXPECT_EQ(strip->iconView()->frame(), (ui::Rect{label->frame().x() - 30, 6.5, 17, 17}));
        // Measured with the label's own font, so the result is the width the text needs, to be
        // held against the 160 available.
        const double text = ui::TextMeasurer::measure(label->text(), label->font()).width;
        EXPECT_LE(text, label->frame().width()) << "the whole price shows";
    }
};

TEST_F(PriceStrip, StandsWhereItIsGivenOnTheBuyAndSellScreensOnEveryPhone) {
    for (const std::string& phone : ui::DeviceProfile::names()) {
        SCOPED_TRACE(phone);
        // Set before the restart so that the app starts on this phone; the expected frames take
        // their width from the current profile.
        device = phone;
        restart();
        launchDemoCustomer();
        driver->selectTab(0);
        ASSERT_TRUE(driver->tapText("购买")) << driver->lastFailure();
        ASSERT_TRUE(top<YTBuyGoldViewController>());
        expectStrip("buy");
        ASSERT_TRUE(driver->goBack()) << driver->lastFailure();
        ASSERT_TRUE(openHoldings());
        ASSERT_TRUE(driver->tapText("卖金")) << driver->lastFailure();
        ASSERT_TRUE(top<SellGoldViewController>());
        expectStrip("sell");
    }
}

} // namespace
