#pragma once

#include "core/BaseViewController.h"

// The profit list.
class TotalRevenueViewController : public BaseViewController {
public:
    std::string_view className() const override { return "TotalRevenueViewController"; }
};
