#pragma once

#include "core/BaseViewController.h"

#include <string>

// The current-gold records "活期金交易记录".
class CurrentGoldViewController : public BaseViewController {
public:
    std::string_view className() const override { return "CurrentGoldViewController"; }

    // "1" replaces the back button by one that returns to the navigation root.
    std::string type;
};
