#pragma once

#include "core/BaseViewController.h"

#include <memory>

class PriceTitleView;

// The delivery tab's root screen. Its navigation bar shows the live gold price.
class GetGoldViewController : public BaseViewController {
public:
    std::string_view className() const override { return "GetGoldViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::shared_ptr<PriceTitleView> titleView;
};
