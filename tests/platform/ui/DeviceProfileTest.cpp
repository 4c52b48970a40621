/*
 * Checks the table of device screens and the way the current device is kept in the environment.
 * Pixel sizes divide down to points, as 1242 to 414 on iphone6plus.
 */
#include "platform/ui/DeviceProfile.h"

#include "platform/foundation/Environment.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(DeviceProfile, TheFourNamedScreensAndTheirMeasures) {
    struct Case {
        const char* name;
        double pixelWidth, pixelHeight, pointWidth, applicationHeight;
    };
    for (Case c : {Case{"iphone4", 640, 960, 320, 460}, Case{"iphone5", 640, 1136, 320, 548},
                   Case{"iphone6", 750, 1334, 375, 647}, Case{"iphone6plus", 1242, 2208, 414, 716}}) {
        auto profile = DeviceProfile::named(c.name);
        ASSERT_TRUE(profile) << c.name;
        EXPECT_TRUE(profile->hasPixelSize(c.pixelWidth, c.pixelHeight)) << c.name;
        EXPECT_EQ(profile->screenBounds().width(), c.pointWidth) << c.name;
        // The frame starts 20 points down and is shorter by as much: 960 pixels make 480 points,
        // which leaves 460.
        EXPECT_EQ(profile->applicationFrame(), (Rect{0, 20, c.pointWidth, c.applicationHeight})) << c.name;
        // A profile can also be found by its pixel size, as in "640x960". The casts keep decimals
        // out of that text.
        EXPECT_EQ(
            DeviceProfile::named(std::to_string(int(c.pixelWidth)) + "x" + std::to_string(int(c.pixelHeight)))
                ->name,
            c.name);
    }
    EXPECT_FALSE(DeviceProfile::named("ipad"));
    EXPECT_EQ(DeviceProfile::standard().name, "iphone6");
    EXPECT_DOUBLE_EQ(DeviceProfile::standard().systemVersionNumber(), 9.3);
}

TEST(DeviceProfile, TheCurrentProfileIsTheEnvironmentsDevice) {
    // setCurrent() below writes into the current environment, so the scope keeps the change away
    // from other tests.
    foundation::ScopedEnvironment scope(foundation::Environment::standard());
    EXPECT_EQ(DeviceProfile::current().name, "iphone6");
    DeviceProfile::setCurrent(*DeviceProfile::named("iphone4"));
    EXPECT_EQ(foundation::Environment::current().device->name, "iphone4");
    EXPECT_EQ(DeviceProfile::current().screenSize.height, 480);
}
