#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace ui {
class TextField;
}

// The current-gold spending rows of the order forms: "最大可用 … 克" (the most current gold the order
// may spend) and "本次使用 [输入克数] 克" (the grams the customer spends). Each row is made with the
// first read of its property.
class YTInputCurrentGoldTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "inputCurrentGoldTableViewCell";

    explicit YTInputCurrentGoldTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                             std::string reuseIdentifier = kReuseIdentifier);

    std::string_view className() const override { return "YTInputCurrentGoldTableViewCell"; }

    const std::shared_ptr<ui::Label>& maxUseGoldLabel();
    const std::shared_ptr<ui::TextField>& inputMaxUseGoldTextField();

private:
    std::shared_ptr<ui::Label> m_maxUseGoldLabel;
    std::shared_ptr<ui::TextField> m_inputMaxUseGoldTextField;
};
