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

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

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
        e.userDefaults = std::make_shared<foundation::UserDefaults>(folder.path(), e.runLoop);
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

    // Writes a frame into $RENDER_TEST_OUTPUT, when set, to be looked at.
    void keep(const render::Frame& frame, const std::string& name) {
        if (const char* folder = std::getenv("RENDER_TEST_OUTPUT"))
            frame.writePNG(std::string(folder) + "/" + name);
    }

    // The colour of a pixel at a point, as 0xRRGGBB.
    static std::uint32_t colourAt(const render::Frame& frame, ui::Point point, double scale = 2) {
        return rgb(frame.pixel(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale)));
    }
    static bool near(std::uint32_t a, std::uint32_t b, int tolerance = 12) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
                tolerance)
                return false;
        return true;
    }
    static std::uint32_t hex(const ui::Color& c) {
        auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
        return channel(c.red()) << 16 | channel(c.green()) << 8 | channel(c.blue());
    }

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
