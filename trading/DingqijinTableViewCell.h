#pragma once

#include "platform/ui/TableViewCell.h"

#include <string>

// The fixed sample card of a running fixed-term holding (the older fixed-term list), on a grey
// background; it has nothing to fill. The list gives each row 158 points.
class DingqijinTableViewCell : public ui::TableViewCell {
public:
    explicit DingqijinTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                    const std::string& reuseIdentifier = "cellId");

    std::string_view className() const override { return "DingqijinTableViewCell"; }

private:
    void _initViews();
};
