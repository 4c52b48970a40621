#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// The calculation row of the fixed-term purchase form, four lines: "购买克重:", "优惠券抵用:",
// "活期金抵用:" and "手续费:", each a right-aligned value ("0" at start) with the unit "克". A line
// (caption, value and unit) is made with the first read of its value label.
class YTRegularCalculateGramTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "calculateGramTableViewCell";

    explicit YTRegularCalculateGramTableViewCell(
        ui::TableViewCellStyle style = ui::TableViewCellStyle::Value1,
        std::string reuseIdentifier = kReuseIdentifier);

    std::string_view className() const override { return "YTRegularCalculateGramTableViewCell"; }

    const std::shared_ptr<ui::Label>& buyGramCalculateLabel();
    const std::shared_ptr<ui::Label>& couponCalculateLabel();
    const std::shared_ptr<ui::Label>& currentCalculatelabel();
    const std::shared_ptr<ui::Label>& rateCalculateLabel();

    // Adds a line's caption and unit at `y`.
    void createNameAndUnitWithNameText(const std::string& nameText, const std::string& unitText, double y);

private:
    const std::shared_ptr<ui::Label>& line(std::shared_ptr<ui::Label>& value, const std::string& caption,
                                           double y);

    std::shared_ptr<ui::Label> m_buyGramCalculateLabel;
    std::shared_ptr<ui::Label> m_couponCalculateLabel;
    std::shared_ptr<ui::Label> m_currentCalculatelabel;
    std::shared_ptr<ui::Label> m_rateCalculateLabel;
};
