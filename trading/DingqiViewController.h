#pragma once

#include "core/BaseViewController.h"

// The regular-gold list of the older account screens.
class DingqiViewController : public BaseViewController {
public:
    std::string_view className() const override { return "DingqiViewController"; }
};
