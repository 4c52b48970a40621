#pragma once

#include "platform/ui/TableViewCell.h"

// The older coupon row: a fixed sample coupon ("10.0", "满100减10元", "提金券", its note and validity)
// on the coupon picture, with a dashed divider. The older coupon page lays out the same row in its
// three tables, with tags and per table a picture and stamp.
class CouponTableViewCell : public ui::TableViewCell {
public:
    // Which table of the older coupon page a sample row stands in.
    enum class Sample { Unused, Used, Expired };

    explicit CouponTableViewCell(ui::TableViewCellStyle style = ui::TableViewCellStyle::Default,
                                 std::string reuseIdentifier = "couponCell");

    std::string_view className() const override { return "CouponTableViewCell"; }

    // Adds the sample row's views to `content`; `tagged` gives them the page's tags 1000 to 1006.
    static void addSampleViews(ui::View& content, Sample sample, bool tagged);

private:
    void _initWithSubViews();
};
