#pragma once

#include "core/BaseViewController.h"

// The delivery-address list "我的地址"; without a picker flag it is the management list.
class AddressViewController : public BaseViewController {
public:
    std::string_view className() const override { return "AddressViewController"; }

    // Set when an order picks an address from the list.
    bool chooseAddress = false;
};
