#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace ui {
class ImageView;
class Label;
} // namespace ui

// One progress step of a delivery order: a marker, the line to the next step, the step and its time.
class OrderDetailCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cellID";
    static constexpr double kHeight = 54;

    OrderDetailCell();

    std::string_view className() const override { return "OrderDetailCell"; }

    std::weak_ptr<ui::ImageView> pic;
    std::weak_ptr<ui::ImageView> line;
    std::weak_ptr<ui::Label> status;
    std::weak_ptr<ui::Label> time;
};
