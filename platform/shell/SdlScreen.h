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

    // Opens a window of `points` at `scale` (fitted to the monitor when absent); false when SDL or
    // the window cannot be set up.
    bool open(const std::string& title, ui::Size points, double deviceScale, std::optional<double> scale);
    // Pixels of the window's drawable area per point.
    double pixelScale() const { return m_pixelScale; }
    // Window coordinates (as mouse events give them) per point.
    double windowScale() const { return m_windowScale; }
    void present(const render::Frame& frame);
    // The SDL window, once open.
    SDL_Window* sdlWindow() const { return m_window; }

    // The largest scale of at most `deviceScale` at which `points` fit in `available`.
    static double fittingScale(ui::Size points, ui::Size available, double deviceScale);

private:
    SDL_Window* m_window = nullptr;
    double m_pixelScale = 1;
    double m_windowScale = 1;
    bool m_initialised = false;
};

} // namespace shell
