#pragma once

#include "core/BaseViewController.h"

#include <functional>

// The window's first screen: the launch image, while the version-management query runs. When the
// query has ended, however it ended, the screen calls `defaultLaunch` once. It keeps itself alive
// until then, even when it is no longer the window's root.
class YTDefaultLaunchViewController : public BaseViewController {
public:
    std::string_view className() const override { return "YTDefaultLaunchViewController"; }

    void viewDidLoad() override;

    // The launch image for a screen of that pixel size.
    static std::string launchImageName(double pixelWidth, double pixelHeight);

    // Set by the creator before the view loads.
    std::function<void()> defaultLaunch;
};
