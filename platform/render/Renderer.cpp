/*
 * Turns a window into pixels: it sets up a cairo context on the frame, scales it so that painters
 * work in points, and paints the views, the keyboard and the status bar over one another. The
 * picture cache, layout cache and text context live in State and carry over from frame to frame,
 * so each paintInto must bracket its work with prepareForFrame and the two endFrame calls.
 */
#include "platform/render/Renderer.h"

#include "platform/render/Canvas.h"
#include "platform/render/KeyboardLayout.h"
#include "platform/render/KeyboardPainter.h"
#include "platform/render/StatusBarPainter.h"
#include "platform/render/TextContext.h"
#include "platform/render/ViewPainter.h"

#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace render {

struct Renderer::State {
    ImageCache images;
    TextLayoutCache texts;
    TextContext text;
};

namespace {

std::string clockText() {
    const auto& environment = foundation::Environment::current();
    // Without a run loop the clock shows time 0 instead of failing.
    double now = environment.runLoop ? environment.runLoop->now() : 0;
    return foundation::DateFormatter("HH:mm").stringFromDate(now);
}

} // namespace

Renderer::Renderer() : m_state(std::make_unique<State>()) {}

// Defined here, where State is complete, because unique_ptr cannot delete the incomplete type the
// header declares.
Renderer::~Renderer() = default;

Frame Renderer::paint(const ui::Window& window, double scale) {
    ui::Size size = window.bounds().size;
    // Rounds to the nearest pixel: 375 points at 1.5 is 562.5 and gives 563.
    Frame frame(static_cast<int>(std::lround(size.width * scale)),
                static_cast<int>(std::lround(size.height * scale)));
    paintInto(frame, window, scale);
    return frame;
}

void Renderer::paintInto(Frame& frame, const ui::Window& window, double scale) {
    cairo_t* cr = cairo_create(frame.surface());
    cairo_scale(cr, scale, scale);
    // Must come before the canvas is made, which is handed the text context prepared here for this
    // cairo context and scale.
    m_state->text.prepareForFrame(cr, scale);
    Canvas canvas(cr, m_state->text.get(), m_state->images, m_state->texts, scale);
    ui::Rect screen{{0, 0}, window.bounds().size};
    canvas.fillRect(screen, ui::Color::whiteColor());

    // Left empty unless animations are asked for and a run loop exists; views are then painted at
    // their final places.
    std::optional<double> now;
    if (auto loop = foundation::Environment::current().runLoop; loop && options.paintsAnimations)
        now = loop->now();
    ViewPainter painter(canvas, now);
    painter.paintAt(window, {0, 0});
    if (auto keyboard = KeyboardLayout::area(window))
        KeyboardPainter::paint(canvas, window.keyboard().type(), *keyboard);
    if (options.statusBar)
        StatusBarPainter::paint(canvas, screen.width(), ui::DeviceProfile::current().statusBarHeight,
                                clockText(), ui::Application::shared().isNetworkActivityIndicatorVisible(),
                                window.statusBarStyle());
    // Comes after the last painter, since the status bar's text is also drawn through this canvas.
    m_state->texts.endFrame();
    m_state->images.endFrame();
    cairo_destroy(cr);
    // Cairo may hold back drawing, so the surface is flushed before its pixels are read directly.
    cairo_surface_flush(frame.surface());
}

std::size_t Renderer::keptPictureBytes() const {
    return m_state->images.heldBytes();
}

bool Renderer::writePNG(const ui::Window& window, double scale, const std::string& path) {
    return paint(window, scale).writePNG(path);
}

} // namespace render
