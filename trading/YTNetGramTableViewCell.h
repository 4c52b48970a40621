#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

// The grams-due row of the order forms: a right-aligned orange value ("0" at start) and its unit
// "克". The value label and its unit are made on the first read of `netGramLabel`.
class YTNetGramTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "netGramTableViewCell";

    explicit YTNetGramTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Value1,
                                    std::string reuseIdentifier = kReuseIdentifier);

    std::string_view className() const override { return "YTNetGramTableViewCell"; }

    const std::shared_ptr<ui::Label>& netGramLabel();

private:
    std::shared_ptr<ui::Label> m_netGramLabel;
};
