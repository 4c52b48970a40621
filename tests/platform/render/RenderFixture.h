#pragma once

#include "platform/render/Frame.h"
#include "platform/render/Renderer.h"

#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ResourceResolver.h"
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

#include "tests/platform/foundation/TemporaryFolder.h"
#include "tests/platform/foundation/TimeZoneScope.h"
#include "tests/support/screens/FixtureImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

// An environment on a manual clock (Shanghai time) with the fixture pictures installed, a renderer,
// and helpers to show views in a window and read painted pixels.
class RenderFixture : public ::testing::Test {
protected:
    TimeZoneScope zone{"Asia/Shanghai"};
    TemporaryFolder folder;
    std::shared_ptr<foundation::ManualClock> clock = std::make_shared<foundation::ManualClock>();
    foundation::ScopedEnvironment scope{makeEnvironment()};
    render::Renderer renderer;

    void SetUp() override { fixtures::FixtureImages::install(folder.path()); }
    void TearDown() override {
        ui::Application::shared().reset();
        ui::ResourceResolver::setCurrent(nullptr);
    }

    foundation::Environment makeEnvironment() {
        foundation::Environment e;
        e.clock = clock;
        e.runLoop = std::make_shared<foundation::RunLoop>(clock);
        e.notificationCenter = std::make_shared<foundation::NotificationCenter>();
        e.userDefaults = std::make_shared<foundation::UserDefaults>(folder.path(), clock, e.runLoop);
        return e;
    }

    // A visible window of the device's size with a root screen, laid out.
    std::shared_ptr<ui::Window> show(const std::shared_ptr<ui::ViewController>& root) {
        auto window = ui::make<ui::Window>(ui::DeviceProfile::current().screenBounds());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        return window;
    }

    // A window holding one white view that fills it, for painting single views on a plain ground.
    std::shared_ptr<ui::Window> plainWindow(std::shared_ptr<ui::View>& ground) {
        auto window = ui::make<ui::Window>(ui::Rect{0, 0, 200, 120});
        ground = ui::make<ui::View>(window->bounds());
        ground->setBackgroundColor(ui::Color::whiteColor());
        window->addSubview(ground);
        return window;
    }

    render::Frame paint(ui::Window& window, double scale = 2) {
        window.layoutIfNeeded();
        return renderer.paint(window, scale);
    }

    static std::uint32_t rgb(std::uint32_t pixel) { return pixel & 0xFFFFFFu; }

    // Counts the pixels (in frame pixels) inside a rectangle given in points for which `test` holds.
    static int countPixels(const render::Frame& frame, const ui::Rect& points, double scale,
                           const std::function<bool(std::uint32_t)>& test) {
        int count = 0;
        int x0 = static_cast<int>(points.minX() * scale), x1 = static_cast<int>(points.maxX() * scale);
        int y0 = static_cast<int>(points.minY() * scale), y1 = static_cast<int>(points.maxY() * scale);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (test(frame.pixel(x, y))) ++count;
        return count;
    }

    static bool sameFrames(const render::Frame& a, const render::Frame& b) {
        if (a.width() != b.width() || a.height() != b.height()) return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return false;
        return true;
    }
};
