/*
 * Renders a window to a PNG at the current device profile's scale, and offers the same to the test
 * driver as a hook.
 */
#include "platform/shell/SnapshotWriter.h"

#include "platform/testing/Driver.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"

#include <cstdio>
#include <memory>

namespace shell {

bool SnapshotWriter::write(const ui::Window& window, const std::string& path) {
    std::string partial = path + ".part";
    if (!m_renderer.writePNG(window, ui::DeviceProfile::current().scale, partial)) return false;
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        // A failed rename leaves no partial file behind.
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

void SnapshotWriter::installDriverHook() {
    // The lambda shares ownership of the writer, which thus outlives this call and serves later
    // snapshots.
    auto writer = std::make_shared<SnapshotWriter>();
    harness::Driver::setSnapshotHook([writer](ui::Window& window, const std::string& path) {
        window.layoutIfNeeded();
        return writer->write(window, path);
    });
}

} // namespace shell
