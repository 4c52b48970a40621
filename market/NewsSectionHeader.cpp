/*
 * Builds a fixed heading across the application frame's width; icon and title are set in the
 * constructor and not kept for later changes.
 */
#include "market/NewsSectionHeader.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

NewsSectionHeader::NewsSectionHeader(const std::string& icon, const std::string& title)
    : ui::View(ui::Rect{0, 0, ui::DeviceProfile::current().applicationFrame().width(), kHeight}) {
    setBackgroundColor(ui::Color{0.95, 0.96, 0.97});
    // Five points above and below the 20-point icon make up the 30-point height.
    auto image = ui::make<ui::ImageView>(ui::Rect{10, 5, 20, 20});
    image->setImage(ui::Image::named(icon));
    addSubview(image);
    auto label = ui::make<ui::Label>(ui::Rect{40, 5, 200, 20});
    label->setText(title);
    label->setFont(ui::Font::systemFont(14));
    label->setTextColor(ui::Color::black());
    addSubview(label);
}
