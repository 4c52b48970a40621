#pragma once

#include "platform/ui/ViewController.h"

#include <nlohmann/json.hpp>

// A whole-screen notice that this version may no longer be used, with a button to the store page.
// Nothing opens it; the forced-update alert serves instead.
class YTVersionsViewController : public ui::ViewController {
public:
    std::string_view className() const override { return "YTVersionsViewController"; }

    void viewDidLoad() override;

    // Not read by the screen.
    nlohmann::json dataDic;
};
