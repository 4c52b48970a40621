#pragma once

#include "core/BaseViewController.h"

// The delivery tab's root screen.
class GetGoldViewController : public BaseViewController {
public:
    std::string_view className() const override { return "GetGoldViewController"; }
};
