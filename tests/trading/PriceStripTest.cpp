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
    static std::shared_ptr<GoldPriceView> stripIn(const std::shared_ptr<ui::View>& view) {
        if (auto strip = std::dynamic_pointer_cast<GoldPriceView>(view)) return strip;
        for (const auto& child : view->subviews())
            if (auto strip = stripIn(child)) return strip;
        return nullptr;
    }
    // The strip of the screen in front spans the screen, and its icon and price text stand together
    // in its middle: from the icon's left edge to the end of the text (left-aligned in its label).
    void expectCentredStrip(const std::string& screen) {
        SCOPED_TRACE(screen);
        auto strip = stripIn(driver->topController()->view());
        ASSERT_TRUE(strip);
        const double width = ui::DeviceProfile::current().screenSize.width;
        EXPECT_EQ(strip->frame().width(), width);
        auto label = strip->priceLabel();
        const double text = ui::TextMeasurer::measure(label->text(), label->font()).width;
        EXPECT_GE(label->frame().width(), text - 0.5) << "the whole price shows";
        const double left = strip->iconView()->frame().minX();
        const double right = label->frame().x() + text;
        EXPECT_LT(left, label->frame().x());
        EXPECT_NEAR((left + right) / 2, width / 2, 1) << "from " << left << " to " << right;
    }
};

TEST_F(PriceStrip, StandsInTheMiddleOfTheBuyAndSellScreensOnEveryPhone) {
    for (const std::string& phone : ui::DeviceProfile::names()) {
        SCOPED_TRACE(phone);
        device = phone;
        restart();
        launchDemoCustomer();
        driver->selectTab(0);
        ASSERT_TRUE(driver->tapText("购买")) << driver->lastFailure();
        ASSERT_TRUE(top<YTBuyGoldViewController>());
        expectCentredStrip("buy");
        ASSERT_TRUE(driver->goBack()) << driver->lastFailure();
        ASSERT_TRUE(openHoldings());
        ASSERT_TRUE(driver->tapText("卖金")) << driver->lastFailure();
        ASSERT_TRUE(top<SellGoldViewController>());
        expectCentredStrip("sell");
    }
}

} // namespace
