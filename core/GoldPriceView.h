#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {
class ImageView;
class Label;
} // namespace ui

// The strip that shows the gold price on the trading and price-alert screens: as wide as the screen,
// 30 points high, with the price of the moment it was made (it does not follow later prices). The
// price label, 160 points wide, stands in the middle of the strip, the icon 30 points left of it.
class GoldPriceView : public ui::View {
public:
    static constexpr int kPriceLabelTag = 2000;
    static constexpr int kImageTag = 3000;
    static constexpr double kHeight = 30;

    GoldPriceView();

    std::string_view className() const override { return "GoldPriceView"; }

    // The colour of the price text and the picture of the icon, for screens that restyle the strip.
    void setPriceColor(const ui::Color& color);
    void setIconImage(const std::string& imageName);
    std::shared_ptr<ui::Label> priceLabel() const { return m_priceLabel; }
    std::shared_ptr<ui::ImageView> iconView() const { return m_icon; }

private:
    std::shared_ptr<ui::Label> m_priceLabel;
    std::shared_ptr<ui::ImageView> m_icon;
};
