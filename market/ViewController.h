#pragma once

#include "core/BaseViewController.h"

// The older home screen: the tab frame builds and keeps it, but no tab shows it.
class ViewController : public BaseViewController {
public:
    std::string_view className() const override { return "ViewController"; }
};
