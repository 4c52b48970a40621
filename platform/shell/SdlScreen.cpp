#include "platform/shell/SdlScreen.h"

#include "platform/shell/XDisplayProbe.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace shell {

namespace {

// Room left for the window's title bar and the desktop's panels.
constexpr double kDecorationAllowance = 40;

// The variable set to the value it has, or nothing when it is unset or empty.
std::optional<std::string> screenVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(name) + "=" + value;
}

// SDL's video drivers for the desktop displays the environment names, in SDL's own order, and those
// displays ("DISPLAY=:0").
struct DesktopDrivers {
    std::string drivers;
    std::string displays;
};

DesktopDrivers desktopDrivers(bool withX11 = true) {
    DesktopDrivers found;
    for (auto [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}})
        if (auto display = screenVariable(variable); display && (withX11 || std::string(driver) != "x11")) {
            found.drivers += (found.drivers.empty() ? "" : ",") + std::string(driver);
            found.displays += (found.displays.empty() ? "" : " or ") + *display;
        }
    return found;
}

bool callerChoseVideoDriver() {
    return screenVariable("SDL_VIDEODRIVER").has_value();
}

// Whether SDL is to try X11 on DISPLAY: DISPLAY is set, and the caller chose no driver or X11.
bool triesX11() {
    return screenVariable("DISPLAY") &&
           (!callerChoseVideoDriver() ||
            std::string(std::getenv("SDL_VIDEODRIVER")).find("x11") != std::string::npos);
}

// Why the X display is not to be tried: its server did not answer in time, closed the connection or
// refused the client. Empty when it took the client, or when nothing could be reached there: SDL's
// own attempt then says what it finds.
std::string unusableXDisplay() {
    const std::string named = *screenVariable("DISPLAY");
    const auto answer = XDisplayProbe::probe(std::getenv("DISPLAY"), SdlScreen::kDisplayAnswerSeconds);
    switch (answer.outcome) {
    case XDisplayProbe::Outcome::Silent:
    case XDisplayProbe::Outcome::Closed:
        return "nothing answers on " + named + " (" + answer.detail + ")";
    case XDisplayProbe::Outcome::Refused:
        return "the X server on " + named + " refused authorisation" +
               (answer.detail.empty() ? "" : ": " + answer.detail) + " (" + answer.credentials + ")";
    case XDisplayProbe::Outcome::Accepted:
    case XDisplayProbe::Outcome::Unreachable:
        break;
    }
    return "";
}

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

bool SdlScreen::chooseDisplay() {
    if (m_chosen) return *m_chosen;
    m_unusableX = triesX11() ? unusableXDisplay() : "";
    const DesktopDrivers desktop = desktopDrivers(m_unusableX.empty());
    m_drivers = desktop.drivers;
    m_displays = desktop.displays;
    if (callerChoseVideoDriver())
        m_failure = m_unusableX;
    else if (m_drivers.empty())
        m_failure = m_unusableX.empty() ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : m_unusableX;
    m_chosen = m_failure.empty();
    return *m_chosen;
}

bool SdlScreen::open(const std::string& title, ui::Size points, double deviceScale,
                     std::optional<double> scale) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Frames are painted in software and copied into the window's own surface: no renderer, so no
    // OpenGL library is loaded (under a virtual display that would be a whole software GL stack).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!chooseDisplay()) return false;
    if (!callerChoseVideoDriver()) SDL_SetHint(SDL_HINT_VIDEODRIVER, m_drivers.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_failure = callerChoseVideoDriver()
                        ? std::string("SDL_VIDEODRIVER=") + std::getenv("SDL_VIDEODRIVER") + " cannot be used"
                        : "nothing answers on " + m_displays;
        m_failure += std::string(" (SDL: ") + SDL_GetError() + ")";
        if (!m_unusableX.empty()) m_failure = m_unusableX + "; " + m_failure;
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
        m_failure = std::string("the window cannot be made: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface) {
        m_failure = std::string("the window has no surface to paint into: ") + SDL_GetError();
        return false;
    }
    m_pixelScale = surface->w / points.width;
    return true;
}

bool SdlScreen::hasDisplay() {
    return !desktopDrivers().drivers.empty();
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
