#pragma once

#include "platform/render/Frame.h"

#include "platform/ui/Size.h"

#include <optional>
#include <string>

struct SDL_Window;

namespace shell {

// The SDL window that shows painted frames: its size in points, how many of its pixels make a point,
// frames are copied into the window's own surface.
class SdlScreen {
public:
    ~SdlScreen();

    // How long the X server that DISPLAY names is given to answer a new client.
    static constexpr double kDisplayAnswerSeconds = 5;

    // Chooses the displays to try; false, with the reason in `failure()`, when none is left. Unless the
    // caller chose SDL's video driver (SDL_VIDEODRIVER), only the desktop's drivers are tried: X11 for
    // DISPLAY, Wayland for WAYLAND_DISPLAY. SDL would otherwise fall back to a driver with no screen
    // anyone sees (offscreen, dummy, the console's KMSDRM) and open the window there. Before X11 is
    // tried, the X server is asked whether it takes a client (XDisplayProbe), waiting at most
    // kDisplayAnswerSeconds: one that does not answer in that time, or refuses, is not tried, since Xlib
    // would wait for its answer without end, or write its refusal on the error stream.
    bool chooseDisplay();
    // Opens a window of `points` at `scale` (fitted to the monitor when absent) on the displays chosen
    // (choosing them first, unless done); false, with the reason in `failure()`, when SDL or the window
    // cannot be set up.
    bool open(const std::string& title, ui::Size points, double deviceScale, std::optional<double> scale);
    const std::string& failure() const { return m_failure; }
    // Pixels of the window's drawable area per point.
    double pixelScale() const { return m_pixelScale; }
    // Window coordinates (as mouse events give them) per point.
    double windowScale() const { return m_windowScale; }
    void present(const render::Frame& frame);
    // The SDL window, once open.
    SDL_Window* sdlWindow() const { return m_window; }

    // The largest scale of at most `deviceScale` at which `points` fit in `available`.
    static double fittingScale(ui::Size points, ui::Size available, double deviceScale);
    // Whether the environment names a desktop display (DISPLAY, WAYLAND_DISPLAY).
    static bool hasDisplay();

private:
    std::optional<bool> m_chosen;
    // SDL's video drivers to try ("x11,wayland"), and the displays they open ("DISPLAY=:0"), unless the
    // caller chose the driver.
    std::string m_drivers;
    std::string m_displays;
    // Why the X display is not tried, when its server did not take a client.
    std::string m_unusableX;
    SDL_Window* m_window = nullptr;
    double m_pixelScale = 1;
    double m_windowScale = 1;
    bool m_initialised = false;
    std::string m_failure;
};

} // namespace shell
