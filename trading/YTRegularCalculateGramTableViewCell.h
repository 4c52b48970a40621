#pragma once

#include "trading/GramCalculationCell.h"

// The calculation row of the fixed-term purchase form, four lines: "购买克重:", "优惠券抵用:",
// "活期金抵用:" and "手续费:".
class YTRegularCalculateGramTableViewCell : public GramCalculationCell {
public:
    explicit YTRegularCalculateGramTableViewCell(
        ui::TableViewCellStyle style = ui::TableViewCellStyle::Value1,
        std::string reuseIdentifier = kReuseIdentifier);

    std::string_view className() const override { return "YTRegularCalculateGramTableViewCell"; }

    const std::shared_ptr<ui::Label>& buyGramCalculateLabel() { return line(0); }
    const std::shared_ptr<ui::Label>& couponCalculateLabel() { return line(1); }
    const std::shared_ptr<ui::Label>& currentCalculatelabel() { return line(2); }
    const std::shared_ptr<ui::Label>& rateCalculateLabel() { return line(3); }
};
