#pragma once

#include "core/BaseViewController.h"

// The delivery-order list "我的订单".
class OrderViewController : public BaseViewController {
public:
    std::string_view className() const override { return "OrderViewController"; }
};
