#pragma once

#include "platform/ui/View.h"

// The strip that shows the gold price on the trading and price-alert screens: as wide as the screen,
// 30 points high, with the price of the moment it was made (it does not follow later prices).
class GoldPriceView : public ui::View {
public:
    static constexpr int kPriceLabelTag = 2000;
    static constexpr int kImageTag = 3000;
    static constexpr double kHeight = 30;

    GoldPriceView();

    std::string_view className() const override { return "GoldPriceView"; }
};
