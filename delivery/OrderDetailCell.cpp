/*
 * Draws one step of a vertical timeline, built once per cell; the screen later sets the texts, the
 * marker's image and whether the connector shows, through weak pointers to views that the content
 * view owns.
 */
#include "delivery/OrderDetailCell.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

OrderDetailCell::OrderDetailCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    setFrame({0, 0, width, kHeight});
    auto marker = ui::make<ui::ImageView>(ui::Rect{20, 8, 14, 14});
    marker->setBackgroundColor(ui::Color::rgb(234, 110, 9));
    marker->layer().cornerRadius = 7;
    // Starts at the marker's bottom (8 + 14 = 22) and is 40 high, so it ends at 62, which is 8
    // below this 54-point row and just at the next row's marker.
    auto connector = ui::make<ui::ImageView>(ui::Rect{26, 22, 2, kHeight - 14});
    connector->setBackgroundColor(ui::Color::rgb(211, 211, 211));
    auto step = ui::make<ui::Label>(ui::Rect{50, 6, width - 65, 18});
    step->setFont(ui::Font::systemFont(15));
    auto when = ui::make<ui::Label>(ui::Rect{50, 28, width - 65, 16});
    when->setFont(ui::Font::systemFont(12));
    when->setTextColor(ui::Color::gray());
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{connector, marker, step, when})
        contentView()->addSubview(view);
    pic = marker;
    line = connector;
    status = step;
    time = when;
}
