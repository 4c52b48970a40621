#pragma once

#include "platform/ui/Bitmap.h"

#include <memory>
#include <string>
#include <string_view>

namespace ui {

// Decodes PNG and JPEG pictures from their bytes (told apart by their signatures).
class ImageDecoder {
public:
    // The pixels, or nothing when the bytes are not a whole PNG or JPEG picture.
    static std::shared_ptr<const Bitmap> decode(std::string_view bytes);
    // The pixels of a picture file, whatever its name says; nothing when it cannot be read or decoded.
    static std::shared_ptr<const Bitmap> decodeFile(const std::string& path);
    static bool isPNG(std::string_view bytes);
    static bool isJPEG(std::string_view bytes);

private:
    static std::shared_ptr<const Bitmap> decodePNG(std::string_view bytes);
    static std::shared_ptr<const Bitmap> decodeJPEG(std::string_view bytes);
};

} // namespace ui
