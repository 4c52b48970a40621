#pragma once

#include <memory>

class CouponModel;

// The order screen that opened a coupon picker: it is told the chosen coupon, or the empty coupon
// for "取消", just before the picker pops itself.
class CouponViewControllerDelegate {
public:
    virtual ~CouponViewControllerDelegate() = default;
    virtual void selectCouponWithModel(const std::shared_ptr<CouponModel>& model) = 0;
};
