/*
 * Builds the name and phone labels, each taking half the row inside 15-point margins: a width of
 * 320 gives 15 to 160 and 160 to 305.
 */
#include "delivery/AddressCell.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"

AddressCell::AddressCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    setFrame({0, 0, width, kHeight});
    auto nameLabel = ui::make<ui::Label>(ui::Rect{15, 12, width / 2 - 15, 18});
    nameLabel->setFont(ui::Font::systemFont(15));
    contentView()->addSubview(nameLabel);
    auto phoneLabel = ui::make<ui::Label>(ui::Rect{width / 2, 12, width / 2 - 15, 18});
    phoneLabel->setFont(ui::Font::systemFont(15));
    phoneLabel->setTextAlignment(ui::TextAlignment::Right);
    contentView()->addSubview(phoneLabel);
    // These are weak references: the content view owns the labels, so they must be among its
    // subviews to outlive the constructor.
    name = nameLabel;
    phone = phoneLabel;
}
