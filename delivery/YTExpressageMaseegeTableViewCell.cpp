/*
 * Lays out the chosen-address row: name and phone side by side on the first line, the address
 * below them. No getter clears a text, so whoever fills the cell again has to set all three.
 */
#include "delivery/YTExpressageMaseegeTableViewCell.h"

#include "platform/ui/DeviceProfile.h"

const std::shared_ptr<ui::Label>& YTExpressageMaseegeTableViewCell::expressageNameLabel() {
    if (!m_expressageNameLabel) {
        m_expressageNameLabel = ui::make<ui::Label>(ui::Rect{20, 20, 80, 20});
        addSubview(m_expressageNameLabel);
    }
    return m_expressageNameLabel;
}

const std::shared_ptr<ui::Label>& YTExpressageMaseegeTableViewCell::expressagePhoneLabel() {
    if (!m_expressagePhoneLabel) {
        m_expressagePhoneLabel = ui::make<ui::Label>(ui::Rect{140, 20, 180, 20});
        addSubview(m_expressagePhoneLabel);
    }
    return m_expressagePhoneLabel;
}

const std::shared_ptr<ui::Label>& YTExpressageMaseegeTableViewCell::expressageDetailAddressLabel() {
    if (!m_expressageDetailAddressLabel) {
        // On a frame 320 wide the label is 280 wide, with 20 free on both sides. The width is read
        // once, when the label is made; a longer address gets a smaller font instead of a second
        // line.
        const double width = ui::DeviceProfile::current().applicationFrame().width();
        m_expressageDetailAddressLabel = ui::make<ui::Label>(ui::Rect{20, 55, width - 40, 20});
        m_expressageDetailAddressLabel->setTextColor(ui::Color::gray());
        m_expressageDetailAddressLabel->setAdjustsFontSizeToFitWidth(true);
        addSubview(m_expressageDetailAddressLabel);
    }
    return m_expressageDetailAddressLabel;
}
