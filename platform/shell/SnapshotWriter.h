#pragma once

#include "platform/render/Renderer.h"

#include <string>

namespace ui {
class Window;
}

namespace shell {

// Writes the screen as a PNG of the device's pixel size (the scripts' `snapshot FILE`). The file is
// written beside its final name and then renamed, so that a reader never sees half of it.
class SnapshotWriter {
public:
    // Snapshots show the screen as it stands at the moment, animations midway.
    SnapshotWriter() { m_renderer.options.paintsAnimations = true; }
    bool write(const ui::Window& window, const std::string& path);
    // Makes the test driver's snapshot command write through a renderer of its own.
    static void installDriverHook();

private:
    render::Renderer m_renderer;
};

} // namespace shell
