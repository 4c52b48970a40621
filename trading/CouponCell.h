#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace ui {
class ImageView;
}

class CouponModel;

// A row of the coupon list and picker: the ticket picture with the face value on its left, the
// coupon's name, condition and validity on its right.
class CouponCell : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "couponCell";
    static constexpr double kHeight = 103;

    CouponCell();

    std::string_view className() const override { return "CouponCell"; }

    // Fills the texts from a coupon: name and time always; face value and condition for the discount
    // ("3") and amount ("2") types only.
    void show(const CouponModel& coupon);

    std::shared_ptr<ui::ImageView> image;
    std::shared_ptr<ui::ImageView> bgImg;
    std::shared_ptr<ui::Label> money;
    std::shared_ptr<ui::Label> name;
    std::shared_ptr<ui::Label> condition;
    std::shared_ptr<ui::Label> time;
};
