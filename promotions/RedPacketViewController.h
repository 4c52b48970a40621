#pragma once

#include "core/BaseViewController.h"

// The red-packet and coupon start page.
class RedPacketViewController : public BaseViewController {
public:
    std::string_view className() const override { return "RedPacketViewController"; }
};
