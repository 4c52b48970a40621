#include "tests/platform/render/RenderFixture.h"

#include "platform/render/Canvas.h"
#include "platform/render/StatusBarPainter.h"
#include "platform/render/TextContext.h"

#include "platform/ui/ViewController.h"

namespace {

constexpr double kStatusBarClockScale = 2;

// A screen that is plain white from edge to edge, under the status bar too.
class StatusBarClockScreen : public ui::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(ui::Color::whiteColor()); }
};

// The status bar alone, showing `time`, over white: what the window's top must show.
render::Frame statusBarShowing(const std::string& time) {
    const ui::DeviceProfile& device = ui::DeviceProfile::current();
    render::Frame frame(static_cast<int>(device.screenSize.width * kStatusBarClockScale),
                        static_cast<int>(device.statusBarHeight * kStatusBarClockScale));
    render::TextContext text;
    render::ImageCache images;
    render::TextLayoutCache texts;
    cairo_t* cr = cairo_create(frame.surface());
    cairo_scale(cr, kStatusBarClockScale, kStatusBarClockScale);
    text.prepareForFrame(cr, kStatusBarClockScale);
    render::Canvas canvas(cr, text.get(), images, texts, kStatusBarClockScale);
    canvas.fillRect({0, 0, device.screenSize.width, device.statusBarHeight}, ui::Color::whiteColor());
    render::StatusBarPainter::paint(canvas, device.screenSize.width, device.statusBarHeight, time, false);
    cairo_destroy(cr);
    cairo_surface_flush(frame.surface());
    return frame;
}

// The window's top rows, status bar high, are exactly `expected`.
bool topShows(const render::Frame& shown, const render::Frame& expected) {
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y)) return false;
    return true;
}

// The status bar shows the time of the application's clock, in the local time zone, as the pages
// do: the manual clock starts at 2021-06-15 10:00 China time (02:00 UTC), and what it is moved on by
// shows at the next painting.
TEST_F(RenderFixture, TheStatusBarShowsTheClocksTimeInTheLocalZone) {
    struct Case {
        const char* zone;
        double advance;
        const char* time;
    };
    auto window = show(ui::make<StatusBarClockScreen>());
    const double start = clock->now();
    // In the order of the clock, which only moves on.
    for (const Case& c :
         {Case{"Asia/Shanghai", 0, "10:00"}, Case{"Europe/London", 0, "03:00"},
          Case{"Asia/Shanghai", 90 * 60 + 59, "11:30"}, Case{"America/New_York", 3 * 3600 + 5 * 60, "01:05"},
          Case{"Asia/Shanghai", 14 * 3600, "00:00"}}) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.time);
        TimeZoneScope zone(c.zone);
        clock->advance(start + c.advance - clock->now());
        const render::Frame shown = paint(*window, kStatusBarClockScale);
        EXPECT_TRUE(topShows(shown, statusBarShowing(c.time)));
        EXPECT_FALSE(topShows(shown, statusBarShowing(c.time == std::string("10:00") ? "10:01" : "10:00")))
            << "another time paints otherwise";
    }
}

} // namespace
