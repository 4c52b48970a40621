/*
 * Holds the table of known phones and the profile in use. Lookups hand out copies, while current
 * and setCurrent share the device kept in the environment.
 */
#include "platform/ui/DeviceProfile.h"

#include "platform/foundation/Environment.h"

#include <cmath>
#include <cstdlib>

namespace ui {

namespace {

// Fields not passed here keep the class's defaults, such as the status bar height.
DeviceProfile profile(const char* name, double width, double height, double scale, double keyboard) {
    DeviceProfile p;
    p.name = name;
    p.screenSize = {width, height};
    p.scale = scale;
    p.keyboardHeight = keyboard;
    return p;
}

const std::vector<DeviceProfile>& allProfiles() {
    static const std::vector<DeviceProfile> profiles = {
        profile("iphone4", 320, 480, 2, 216),
        profile("iphone5", 320, 568, 2, 216),
        profile("iphone6", 375, 667, 2, 216),
        profile("iphone6plus", 414, 736, 3, 226),
    };
    return profiles;
}

// Rounds to whole pixels: 375 x 667 at scale 2 gives "750x1334", which named compares with.
std::string pixelName(const DeviceProfile& p) {
    Size px = p.pixelSize();
    return std::to_string(std::lround(px.width)) + "x" + std::to_string(std::lround(px.height));
}

} // namespace

bool DeviceProfile::hasPixelSize(double width, double height) const {
    Size px = pixelSize();
    // Half a pixel of tolerance absorbs rounding in the multiplication by scale.
    return std::fabs(px.width - width) < 0.5 && std::fabs(px.height - height) < 0.5;
}

double DeviceProfile::systemVersionNumber() const {
    // strtod stops at the first character that does not fit, so "9.3.1" gives 9.3 and text without
    // a number 0.
    return std::strtod(systemVersion.c_str(), nullptr);
}

std::optional<DeviceProfile> DeviceProfile::named(std::string_view name) {
    for (const DeviceProfile& p : allProfiles())
        if (p.name == name || pixelName(p) == name) return p;
    return std::nullopt;
}

std::vector<std::string> DeviceProfile::names() {
    std::vector<std::string> result;
    for (const DeviceProfile& p : allProfiles())
        result.push_back(p.name);
    return result;
}

DeviceProfile DeviceProfile::standard() {
    // Depends on the table's order: index 2 is "iphone6".
    return allProfiles()[2];
}

const DeviceProfile& DeviceProfile::current() {
    auto& device = foundation::Environment::current().device;
    if (!device) device = std::make_shared<DeviceProfile>(standard());
    // setCurrent puts a new object in place of this one, so copy the profile rather than keep the
    // reference.
    return *device;
}

void DeviceProfile::setCurrent(const DeviceProfile& profile) {
    foundation::Environment::current().device = std::make_shared<DeviceProfile>(profile);
}

} // namespace ui
