#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

// The chosen delivery address on the delivery order: receiver, phone and the one-line address. Each
// label is made on its first read and placed on the cell.
class YTExpressageMaseegeTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "expressageMaseegeTableViewCell";
    static constexpr double kHeight = 90;

    YTExpressageMaseegeTableViewCell()
        : ui::TableViewCell(ui::TableViewCellStyle::Value1, kReuseIdentifier) {}

    std::string_view className() const override { return "YTExpressageMaseegeTableViewCell"; }

    const std::shared_ptr<ui::Label>& expressageNameLabel();
    const std::shared_ptr<ui::Label>& expressagePhoneLabel();
    const std::shared_ptr<ui::Label>& expressageDetailAddressLabel();

private:
    std::shared_ptr<ui::Label> m_expressageNameLabel;
    std::shared_ptr<ui::Label> m_expressagePhoneLabel;
    std::shared_ptr<ui::Label> m_expressageDetailAddressLabel;
};
