#pragma once

#include "core/BaseViewController.h"

#include <string>

// The fixed-term purchase form: the product and its remaining amount as decimal text.
class YTBuyRegularGoldViewController : public BaseViewController {
public:
    std::string_view className() const override { return "YTBuyRegularGoldViewController"; }

    std::string productId;
    std::string available;
};
