#include "platform/shell/SdlScreen.h"

#include "platform/foundation/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace shell {

namespace {

// Room left for the window's title bar and the desktop's panels.
constexpr double kDecorationAllowance = 40;

} // namespace

SdlScreen::~SdlScreen() {
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_initialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

double SdlScreen::fittingScale(ui::Size points, ui::Size available, double deviceScale) {
    for (double scale : {3.0, 2.0, 1.5, 1.0, 0.75, 0.5})
        if (scale <= deviceScale && points.width * scale <= available.width &&
            points.height * scale <= available.height)
            return scale;
    return 0.5;
}

bool SdlScreen::open(const std::string& title, ui::Size points, double deviceScale,
                     std::optional<double> scale) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Frames are painted in software and copied into the window's own surface: no renderer, so no
    // OpenGL library is loaded (under a virtual display that would be a whole software GL stack).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        foundation::Log::write(std::string("window: no display: ") + SDL_GetError());
        return false;
    }
    m_initialised = true;
    if (!scale) {
        SDL_Rect usable{0, 0, 1280, 800};
        SDL_GetDisplayUsableBounds(0, &usable);
        scale = fittingScale(points, {double(usable.w), usable.h - kDecorationAllowance}, deviceScale);
    }
    m_windowScale = *scale;
    int width = static_cast<int>(std::lround(points.width * m_windowScale));
    int height = static_cast<int>(std::lround(points.height * m_windowScale));
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        foundation::Log::write(std::string("window: cannot open: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface) {
        foundation::Log::write(std::string("window: no surface: ") + SDL_GetError());
        return false;
    }
    m_pixelScale = surface->w / points.width;
    return true;
}

void SdlScreen::present(const render::Frame& frame) {
    // The window's surface is made again when the window changes size, so it is asked for each time.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface) return;
    int width = std::min(surface->w, frame.width());
    int height = std::min(surface->h, frame.height());
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, frame.data(), frame.stride(),
                      surface->format->format, surface->pixels, surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(m_window);
}

} // namespace shell
