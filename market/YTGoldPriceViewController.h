#pragma once

#include "core/BaseViewController.h"

// The native price-chart and news screen: the tab frame builds and keeps it, but no tab shows it.
class YTGoldPriceViewController : public BaseViewController {
public:
    std::string_view className() const override { return "YTGoldPriceViewController"; }
};
