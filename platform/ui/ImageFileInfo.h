#pragma once

#include "platform/ui/Size.h"

#include <optional>
#include <string>

namespace ui {

// Reads the pixel size of a PNG or JPEG file from its header, without decoding the picture.
class ImageFileInfo {
public:
    static std::optional<Size> pixelSize(const std::string& path);
};

} // namespace ui
