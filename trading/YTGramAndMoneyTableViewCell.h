#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace ui {
class TextField;
}

// The amount input row of the buy forms: a right-aligned decimal field ("请输入购买克数" at start) and
// its unit label ("克"), each made with the first read of its property. The owner names the row.
class YTGramAndMoneyTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "gramAndMoneyTableViewCell";

    explicit YTGramAndMoneyTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                         std::string reuseIdentifier = kReuseIdentifier);

    std::string_view className() const override { return "YTGramAndMoneyTableViewCell"; }

    const std::shared_ptr<ui::TextField>& userInputTextField();
    const std::shared_ptr<ui::Label>& userInputUnitLabel();

private:
    std::shared_ptr<ui::TextField> m_userInputTextField;
    std::shared_ptr<ui::Label> m_userInputUnitLabel;
};
