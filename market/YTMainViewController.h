#pragma once

#include "core/BaseViewController.h"

// The home tab's root screen.
class YTMainViewController : public BaseViewController {
public:
    std::string_view className() const override { return "YTMainViewController"; }
};
