#pragma once

#include "core/BaseViewController.h"

// The news and price tab's root screen.
class GoldPriceViewController : public BaseViewController {
public:
    std::string_view className() const override { return "GoldPriceViewController"; }
};
