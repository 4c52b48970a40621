#pragma once

#include "platform/ui/Rect.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The phone the application believes it runs on: screen size in points and pixels, scale, status bar
// and keyboard heights, model and system version. Four named profiles cover the screen sizes the
// application distinguishes; "iphone6" (750 x 1334 pixels) is the default.
class DeviceProfile {
public:
    std::string name = "iphone6";
    Size screenSize{375, 667}; // points
    double scale = 2;
    double statusBarHeight = 20;
    double keyboardHeight = 216;
    std::string model = "iPhone";
    std::string systemVersion = "9.3";

    Rect screenBounds() const { return {0, 0, screenSize.width, screenSize.height}; }
    // The screen less the status bar.
    Rect applicationFrame() const {
        return {0, statusBarHeight, screenSize.width, screenSize.height - statusBarHeight};
    }
    // The current display mode in pixels.
    Size pixelSize() const { return {screenSize.width * scale, screenSize.height * scale}; }
    bool hasPixelSize(double width, double height) const;
    // The system version read as a number ("9.3" gives 9.3).
    double systemVersionNumber() const;

    // "iphone4" (640 x 960), "iphone5" (640 x 1136), "iphone6" (750 x 1334), "iphone6plus" (1242 x 2208);
    // the pixel sizes written "750x1334" are accepted too.
    static std::optional<DeviceProfile> named(std::string_view name);
    static std::vector<std::string> names();
    static DeviceProfile standard();

    // The profile in use by the platform: the environment's device (the standard profile until one is set).
    static const DeviceProfile& current();
    static void setCurrent(const DeviceProfile& profile);
};

} // namespace ui
