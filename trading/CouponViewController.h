#pragma once

#include "core/BaseViewController.h"

// The coupon list and coupon picker: type 1 lists the customer's own coupons, type 2 picks one for an order.
class CouponViewController : public BaseViewController {
public:
    std::string_view className() const override { return "CouponViewController"; }

    // 1: the customer's own list; 2: a picker for an order.
    int fromType = 0;
};
