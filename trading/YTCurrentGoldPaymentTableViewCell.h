#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace ui {
class Switch;
}

// The row that turns paying with current gold on: the balance text ("共有…活期金可用") and a switch,
// each made with the first read of its property.
class YTCurrentGoldPaymentTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "currentGoldPaymentTableViewCell";

    explicit YTCurrentGoldPaymentTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                               std::string reuseIdentifier = kReuseIdentifier);

    std::string_view className() const override { return "YTCurrentGoldPaymentTableViewCell"; }

    const std::shared_ptr<ui::Label>& allCurrentGoldLabel();
    const std::shared_ptr<ui::Switch>& currentGoldSwitch();

private:
    std::shared_ptr<ui::Label> m_allCurrentGoldLabel;
    std::shared_ptr<ui::Switch> m_currentGoldSwitch;
};
