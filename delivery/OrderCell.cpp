/*
 * Builds the whole order row in its constructor: six subviews are laid out from the application
 * frame's width, added to the content view and then published through the cell's weak pointers.
 * The content view keeps the subviews alive, so code that fills a row locks a pointer and checks
 * it before use.
 */
#include "delivery/OrderCell.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

std::shared_ptr<ui::Label> orderRowLabel(const ui::Rect& frame, double size, ui::TextAlignment alignment) {
    auto label = ui::make<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(size));
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

OrderCell::OrderCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    setFrame({0, 0, width, kHeight});
    auto picture = ui::make<ui::ImageView>(ui::Rect{15, 23, 75, 50});
    auto name = orderRowLabel({100, 20, width - 190, 18}, 15, ui::TextAlignment::Left);
    auto single = orderRowLabel({100, 42, 100, 16}, 13, ui::TextAlignment::Left);
    auto count = orderRowLabel({200, 42, 60, 16}, 13, ui::TextAlignment::Left);
    auto total = orderRowLabel({100, 60, width - 190, 18}, 15, ui::TextAlignment::Left);
    // Right-aligned text ending 15 points from the edge: on a width of 320 the label runs from 225
    // to 305.
    auto state = orderRowLabel({width - 95, 20, 80, 18}, 14, ui::TextAlignment::Right);
    for (const auto& view :
         std::initializer_list<std::shared_ptr<ui::View>>{picture, name, single, count, total, state})
        contentView()->addSubview(view);
    pic = picture;
    weight = name;
    singlePrice = single;
    quantity = count;
    totalPrice = total;
    status = state;
}
