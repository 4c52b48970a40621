#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

// The coupon row of the order forms: the chosen coupon's text on the right ("未使用" at start), made
// with the first read of `couponShowLabel`. The owner names the row and gives it a disclosure mark.
class YTCouponTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "couponTableViewCell";

    explicit YTCouponTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                   std::string reuseIdentifier = kReuseIdentifier);

    std::string_view className() const override { return "YTCouponTableViewCell"; }

    const std::shared_ptr<ui::Label>& couponShowLabel();

private:
    std::shared_ptr<ui::Label> m_couponShowLabel;
};
