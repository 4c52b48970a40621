#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

// The product row of the delivery order: picture, name, unit price and quantity, and the total. Each
// view is made on its first read and placed on the cell.
class YTImageAndPriceTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "imageAndPriceTableViewCell";
    static constexpr double kHeight = 100;

    YTImageAndPriceTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Value1, kReuseIdentifier) {}

    std::string_view className() const override { return "YTImageAndPriceTableViewCell"; }

    const std::shared_ptr<ui::ImageView>& productimageView();
    const std::shared_ptr<ui::Label>& productNameLabel();
    const std::shared_ptr<ui::Label>& productNumLabel();
    const std::shared_ptr<ui::Label>& productPriceLadel();

private:
    std::shared_ptr<ui::ImageView> m_productimageView;
    std::shared_ptr<ui::Label> m_productNameLabel;
    std::shared_ptr<ui::Label> m_productNumLabel;
    std::shared_ptr<ui::Label> m_productPriceLadel;
};
