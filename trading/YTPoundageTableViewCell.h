#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

// The fee row of the older buy screen: a right-aligned black fee in grams ("0" at start) and its
// unit "克", made on the first read of `poundageLabel`.
class YTPoundageTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "poundageTableViewCell";

    explicit YTPoundageTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                     std::string reuseIdentifier = kReuseIdentifier);

    std::string_view className() const override { return "YTPoundageTableViewCell"; }

    const std::shared_ptr<ui::Label>& poundageLabel();

private:
    std::shared_ptr<ui::Label> m_poundageLabel;
};
