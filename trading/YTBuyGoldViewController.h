#pragma once

#include "core/BaseViewController.h"

// The buy screen of current gold.
class YTBuyGoldViewController : public BaseViewController {
public:
    std::string_view className() const override { return "YTBuyGoldViewController"; }
};
