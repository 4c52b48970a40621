#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace ui {
class ImageView;
class Label;
} // namespace ui

// A row of the delivery-order list: the product's picture and name, the order's state and total.
class OrderCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "orderCell";
    static constexpr double kHeight = 96;

    OrderCell();

    std::string_view className() const override { return "OrderCell"; }

    std::weak_ptr<ui::ImageView> pic;
    std::weak_ptr<ui::Label> weight;
    std::weak_ptr<ui::Label> singlePrice;
    std::weak_ptr<ui::Label> totalPrice;
    std::weak_ptr<ui::Label> quantity;
    std::weak_ptr<ui::Label> status;
};
