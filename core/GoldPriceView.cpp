/*
 * Builds a strip out of a price label, an icon and a thin line at the bottom edge. The constructor
 * does the whole layout once and keeps pointers to the label and the icon, which the setters use
 * without a search by tag.
 */
#include "core/GoldPriceView.h"

#include "core/UserInfo.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// The price label's width, centred in the strip; the icon stands this far left of the label.
constexpr double kGoldPriceLabelWidth = 160;
constexpr double kGoldPriceIconLead = 30;

} // namespace

GoldPriceView::GoldPriceView()
    : ui::View(ui::Rect{0, 0, ui::DeviceProfile::current().applicationFrame().width(), kHeight}) {
    double width = frame().width();
    setBackgroundColor(ui::Color::rgb(248, 248, 248));

    // On a strip 320 wide the label starts at (320 - 160) / 2 = 80 and the icon at 80 - 30 = 50.
    auto label =
        ui::make<ui::Label>(ui::Rect{(width - kGoldPriceLabelWidth) / 2, 5, kGoldPriceLabelWidth, 20});
    label->setTag(kPriceLabelTag);
    label->setFont(ui::Font::systemFont(16));
    label->setTextColor(ui::Color::rgb(243, 128, 25));
    label->setTextAlignment(ui::TextAlignment::Left);
    label->setText("实时金价" + UserInfo::shared().m_nowGoldPrice.get() + "元/克");
    addSubview(label);
    m_priceLabel = label;

    // Label and icon share the middle line y = 15: one runs from 5 to 25, the other from 6.5 to
    // 23.5.
    auto image = ui::make<ui::ImageView>(ui::Rect{label->frame().x() - kGoldPriceIconLead, 6.5, 17, 17});
    image->setImage(ui::Image::named("real_time_Image"));
    image->setTag(kImageTag);
    addSubview(image);
    m_icon = image;

    auto line = ui::make<ui::View>(ui::Rect{0, kHeight - 0.5, width, 0.5});
    line->setBackgroundColor(ui::Color::rgb(224, 224, 224));
    addSubview(line);
}

void GoldPriceView::setPriceColor(const ui::Color& color) {
    m_priceLabel->setTextColor(color);
}

void GoldPriceView::setIconImage(const std::string& imageName) {
    m_icon->setImage(ui::Image::named(imageName));
}
