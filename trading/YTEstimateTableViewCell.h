#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

// The estimate row of the older buy-current screen: a right-aligned black value ("0" at start) and its
// unit ("元"), each made with the first read of its property.
class YTEstimateTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "estimateTableViewCell";

    explicit YTEstimateTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Value1,
                                     std::string reuseIdentifier = kReuseIdentifier);

    std::string_view className() const override { return "YTEstimateTableViewCell"; }

    const std::shared_ptr<ui::Label>& estimateLabel();
    const std::shared_ptr<ui::Label>& estimateUnitLabel();

private:
    std::shared_ptr<ui::Label> m_estimateLabel;
    std::shared_ptr<ui::Label> m_estimateUnitLabel;
};
