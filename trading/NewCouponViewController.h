#pragma once

#include "core/BaseViewController.h"

// The older three-tab coupon page.
class NewCouponViewController : public BaseViewController {
public:
    std::string_view className() const override { return "NewCouponViewController"; }
};
