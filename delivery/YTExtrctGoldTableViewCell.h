#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

// The grams breakdown of the delivery order: the products, the express fee, the coupon and the current
// gold used, each a value ("0" at first) between its caption and the unit "克". Each line is made on
// the first read of its value label and placed on the cell.
class YTExtrctGoldTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "calculateGramTableViewCell";
    static constexpr double kHeight = 130;

    YTExtrctGoldTableViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Value1, kReuseIdentifier) {}

    std::string_view className() const override { return "YTExtrctGoldTableViewCell"; }

    const std::shared_ptr<ui::Label>& totalGramCalculateLabel();
    const std::shared_ptr<ui::Label>& costGramCalculateLabel();
    const std::shared_ptr<ui::Label>& couponCalculateLabel();
    const std::shared_ptr<ui::Label>& currentCalculatelabel();

    void createNameAndUnitWithNameText(const std::string& nameText, const std::string& unitText, double y);

private:
    const std::shared_ptr<ui::Label>& line(std::shared_ptr<ui::Label>& label, const std::string& caption,
                                           double y);

    std::shared_ptr<ui::Label> m_totalGramCalculateLabel;
    std::shared_ptr<ui::Label> m_costGramCalculateLabel;
    std::shared_ptr<ui::Label> m_couponCalculateLabel;
    std::shared_ptr<ui::Label> m_currentCalculatelabel;
};
