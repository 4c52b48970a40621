#pragma once

#include "core/BaseViewController.h"

// The account tab's root screen.
class MineViewController : public BaseViewController {
public:
    std::string_view className() const override { return "MineViewController"; }
};
