// Painting the tab frame (a tab bar controller with four navigation controllers, the home screen in
// front) at 750 x 1334 pixels, as a ratio to filling the same surface once with Cairo.

#include "platform/render/Frame.h"
#include "platform/render/Renderer.h"

#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

#include "tests/support/screens/FixtureImages.h"
#include "tests/support/screens/FixtureScreens.h"

#include "bench/RecordingReporter.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The fixture tab frame shown in a window of the standard device, on a manual clock.
struct TabFrame {
    std::string folder;
    std::shared_ptr<foundation::ManualClock> clock = std::make_shared<foundation::ManualClock>();
    // Filled in by the constructor, once the environment is complete; it is released after the
    // destructor's body, so window and tabs go while it still holds.
    std::unique_ptr<foundation::ScopedEnvironment> scope;
    std::shared_ptr<ui::TabBarController> tabs;
    std::shared_ptr<ui::Window> window;

    TabFrame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "goldbench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        foundation::Environment environment;
        environment.clock = clock;
        environment.runLoop = std::make_shared<foundation::RunLoop>(clock);
        environment.notificationCenter = std::make_shared<foundation::NotificationCenter>();
        scope = std::make_unique<foundation::ScopedEnvironment>(environment);
        // Set before the tabs and the window are made, since the window takes its size from the
        // current device.
        ui::DeviceProfile::setCurrent(*ui::DeviceProfile::named("iphone6"));
        fixtures::FixtureImages::install(folder);
        tabs = fixtures::makeTabFrame();
        window = ui::make<ui::Window>(ui::DeviceProfile::current().screenBounds());
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    ~TabFrame() {
        window.reset();
        tabs.reset();
        ui::Application::shared().reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// Built at the first painting benchmark and shared by later ones, so a run filtered to the fill
// alone never builds it.
TabFrame& tabFrame() {
    static TabFrame frame;
    return frame;
}

void BM_PaintTabFrame(benchmark::State& state) {
    TabFrame& fixture = tabFrame();
    // The shared fixture keeps the tab of the run before, so each run selects its own and lays it
    // out ahead of the timed loop.
    fixture.tabs->setSelectedIndex(static_cast<int>(state.range(0)));
    fixture.window->layoutIfNeeded();
    render::Renderer renderer;
    // At scale 2 this surface covers 375 x 667 points.
    render::Frame frame(750, 1334);
    renderer.paintInto(frame, *fixture.window, 2); // pictures decoded once, as a window keeps them
    for (auto _ : state) {
        renderer.paintInto(frame, *fixture.window, 2);
        benchmark::DoNotOptimize(frame.data());
    }
}
// Registers BM_PaintTabFrame/0 to /3, the names main looks up by index.
BENCHMARK(BM_PaintTabFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_FillSurface(benchmark::State& state) {
    render::Frame frame(750, 1334);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(frame.surface());
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Cairo may hold drawing back; the flush finishes it before the pixels are read and inside
        // the timed part.
        cairo_surface_flush(frame.surface());
        benchmark::DoNotOptimize(frame.data());
    }
}
// The unit must match the painting benchmark's, as the reporter keeps times in the registered unit
// and divides them unconverted.
BENCHMARK(BM_FillSurface)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    RecordingReporter reporter;
    if (!reporter.runAll(argc, argv)) return 2; // an argument Google Benchmark does not know
    // The order follows the tab indexes passed to setSelectedIndex.
    const char* tabs[] = {"home", "market list", "form", "settings list"};
    // A painting time of 3000 us over a fill of 150 us prints 20.0; a tab left out by a filter
    // prints nothing.
    for (int tab = 0; tab < 4; ++tab)
        reporter.printRatio(std::string("painting the tab frame (") + tabs[tab] +
                                " tab) / filling the surface once, 750 x 1334",
                            "BM_PaintTabFrame/" + std::to_string(tab), "BM_FillSurface", 1);
    return 0;
}
