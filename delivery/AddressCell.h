#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace ui {
class Label;
}

// A row of the address list: the receiver's name and phone on the first line; the screen adds the
// address below them and a separator.
class AddressCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "addressCell";
    static constexpr double kHeight = 70;

    AddressCell();

    std::string_view className() const override { return "AddressCell"; }

    std::weak_ptr<ui::Label> name;
    std::weak_ptr<ui::Label> phone;
};
