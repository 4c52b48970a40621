/*
 * Supplies the picture and three text lines of a product row, which the owner fills through the
 * getters. The getters do not depend on each other and can be called in any order. They return a
 * reference to the member, so a caller that keeps a view beyond the cell's life has to copy the
 * pointer.
 */
#include "delivery/YTImageAndPriceTableViewCell.h"

#include "platform/ui/DeviceProfile.h"

namespace {

// Starts 10 to the right of the picture, which ends at 110, and leaves 10 at the screen edge: 120
// to 310 on a width of 320.
std::shared_ptr<ui::Label> imageAndPriceRowLabel(double y) {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    auto label = ui::make<ui::Label>(ui::Rect{120, y, width - 130, 20});
    label->setFont(ui::Font::systemFont(16));
    return label;
}

} // namespace

const std::shared_ptr<ui::ImageView>& YTImageAndPriceTableViewCell::productimageView() {
    if (!m_productimageView) {
        m_productimageView = ui::make<ui::ImageView>(ui::Rect{20, 20, 90, 60});
        m_productimageView->setImage(ui::Image::named("pic_default"));
        m_productimageView->layer().cornerRadius = 4;
        m_productimageView->layer().borderWidth = 0.2;
        m_productimageView->layer().borderColor = ui::Color::gray();
        // Clipping cuts the picture to the rounded corners.
        m_productimageView->setClipsToBounds(true);
        addSubview(m_productimageView);
    }
    return m_productimageView;
}

const std::shared_ptr<ui::Label>& YTImageAndPriceTableViewCell::productNameLabel() {
    if (!m_productNameLabel) {
        m_productNameLabel = imageAndPriceRowLabel(15);
        addSubview(m_productNameLabel);
    }
    return m_productNameLabel;
}

const std::shared_ptr<ui::Label>& YTImageAndPriceTableViewCell::productNumLabel() {
    if (!m_productNumLabel) {
        m_productNumLabel = imageAndPriceRowLabel(40);
        addSubview(m_productNumLabel);
    }
    return m_productNumLabel;
}

const std::shared_ptr<ui::Label>& YTImageAndPriceTableViewCell::productPriceLadel() {
    if (!m_productPriceLadel) {
        m_productPriceLadel = imageAndPriceRowLabel(65);
        m_productPriceLadel->setTextColor(ui::Color{0.95, 0.58, 0.21});
        // A long total shrinks to fit its line instead of being cut off.
        m_productPriceLadel->setAdjustsFontSizeToFitWidth(true);
        addSubview(m_productPriceLadel);
    }
    return m_productPriceLadel;
}
