#pragma once

#include "platform/render/Frame.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class Window;
}

namespace render {

// Paints a window as the phone's screen shows it: the view tree back to front, the keyboard stand-in
// while an input is being edited, and the status bar on top. The caller lays the window out first
// (layoutIfNeeded); painting only reads the views. A renderer keeps the pictures of the screen it
// painted last (see ImageCache), its text layouts and its text context, so a front end keeps one for its
// life. User-interface thread only.
class Renderer {
public:
    struct Options {
        bool statusBar = true;
        // Views an animation is moving are painted where it shows them at the run loop's now (the
        // window, snapshots); otherwise at their final places.
        bool paintsAnimations = false;
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A new frame of the window's size times `scale` pixels.
    Frame paint(const ui::Window& window, double scale);
    // Paints into an existing frame, its size in pixels being the window's times `scale`.
    void paintInto(Frame& frame, const ui::Window& window, double scale);
    // Paints the window at `scale` and writes it as a PNG file; false when it cannot be written.
    bool writePNG(const ui::Window& window, double scale, const std::string& path);
    // The bytes of decoded pictures and kept paintings the renderer holds between frames.
    std::size_t keptPictureBytes() const;

    Options options;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace render
