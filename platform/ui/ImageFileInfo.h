#pragma once

#include "platform/ui/Size.h"

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// Reads the pixel size of a PNG or JPEG file, or of its bytes, from its header, without decoding the
// picture.
class ImageFileInfo {
public:
    static std::optional<Size> pixelSize(const std::string& path);
    static std::optional<Size> pixelSizeOfBytes(std::string_view bytes);
};

} // namespace ui
