/*
 * Names the lines of the shared calculation cell, so that forms ask for a figure by purpose and
 * not by index.
 */
#pragma once

#include "trading/GramCalculationCell.h"

// The calculation row of the buy screen, three lines: "购买克重:", "优惠券抵用:" and "手续费:".
class YTCurrentCalculateGramTableViewCell : public GramCalculationCell {
public:
    explicit YTCurrentCalculateGramTableViewCell(
        ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
        std::string reuseIdentifier = kReuseIdentifier);

    std::string_view className() const override { return "YTCurrentCalculateGramTableViewCell"; }

    // The indexes follow the caption order in the .cpp file; reordering there would put figures
    // beside the wrong captions.
    const std::shared_ptr<ui::Label>& buyGramCalculateLabel() { return line(0); }
    const std::shared_ptr<ui::Label>& couponCalculateLabel() { return line(1); }
    const std::shared_ptr<ui::Label>& rateCalculateLabel() { return line(2); }
};
