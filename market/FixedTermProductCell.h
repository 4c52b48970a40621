#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace ui {
class Label;
}
class FixedTermProduct;

// A row of the older home screen's fixed-term products: name, annual yield, term, the grams that
// remain and a bar of the part already sold.
class FixedTermProductCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "FixedTermProductCell";
    static constexpr double kBarHeight = 6;

    FixedTermProductCell();

    std::string_view className() const override { return "FixedTermProductCell"; }

    void show(const FixedTermProduct& product);

    std::shared_ptr<ui::Label> nameLabel;
    std::shared_ptr<ui::Label> rateLabel;
    std::shared_ptr<ui::Label> termLabel;
    std::shared_ptr<ui::Label> remainingLabel;
    std::shared_ptr<ui::View> barView;
    // The sold part of the bar; hidden when nothing is offered.
    std::shared_ptr<ui::View> soldView;
};
