#include "platform/shell/SdlScreen.h"

#include "platform/foundation/Log.h"

#include <SDL.h>

#include <cmath>

namespace shell {

namespace {

// Room left for the window's title bar and the desktop's panels.
constexpr double kDecorationAllowance = 40;

} // namespace

SdlScreen::~SdlScreen() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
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
    m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) {
        foundation::Log::write(std::string("window: no renderer: ") + SDL_GetError());
        return false;
    }
    int drawableWidth = width, drawableHeight = height;
    SDL_GetRendererOutputSize(m_renderer, &drawableWidth, &drawableHeight);
    m_pixelScale = drawableWidth / points.width;
    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  drawableWidth, drawableHeight);
    return m_texture != nullptr;
}

void SdlScreen::present(const render::Frame& frame) {
    SDL_UpdateTexture(m_texture, nullptr, frame.data(), frame.stride());
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

} // namespace shell
