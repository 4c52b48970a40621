/*
 * Makes images from a name, a file or encoded bytes. Those read from a file or bytes are null when
 * no size or pixels can be read, and otherwise have their pixel size divided by the scale to give
 * points. Images are handed out as const, so the last two methods change a copy, which shares the
 * bitmap and encoded bytes with the original.
 */
#include "platform/ui/Image.h"

#include "platform/ui/ImageDecoder.h"
#include "platform/ui/ImageFileInfo.h"
#include "platform/ui/ResourceResolver.h"

namespace ui {

Image::Image(std::string name, std::string path, Size size, double scale)
    : m_name(std::move(name)), m_path(std::move(path)), m_size(size), m_scale(scale) {}

std::shared_ptr<const Image> Image::named(const std::string& name) {
    return ResourceResolver::current()->image(name);
}

std::shared_ptr<const Image> Image::fromFile(const std::string& path) {
    auto pixels = ImageFileInfo::pixelSize(path);
    if (!pixels) return nullptr;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // file name.
    std::string file = path.substr(path.find_last_of('/') + 1);
    double scale = ResourceResolver::scaleOfName(file);
    return std::make_shared<Image>(ResourceResolver::baseName(file), path,
                                   Size{pixels->width / scale, pixels->height / scale}, scale);
}

std::shared_ptr<const Image> Image::fromData(std::string_view bytes, double scale, std::string name) {
    auto bitmap = ImageDecoder::decode(bytes);
    if (!bitmap) return nullptr;
    // The scale is a divisor, so zero or less becomes 1. At scale 2, 200 pixels make 100 points.
    if (scale <= 0) scale = 1;
    auto image = std::make_shared<Image>(std::move(name), std::string(),
                                         Size{bitmap->width() / scale, bitmap->height() / scale}, scale);
    image->m_bitmap = std::move(bitmap);
    return image;
}

std::shared_ptr<const Image> Image::fromEncoded(std::string bytes, double scale) {
    auto pixels = ImageFileInfo::pixelSizeOfBytes(bytes);
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) return nullptr;
    if (scale <= 0) scale = 1;
    auto image = std::make_shared<Image>(std::string(), std::string(),
                                         Size{pixels->width / scale, pixels->height / scale}, scale);
    image->m_encoded = std::make_shared<const std::string>(std::move(bytes));
    return image;
}

std::shared_ptr<const Image> Image::withRenderingMode(RenderingMode mode) const {
    auto copy = std::make_shared<Image>(*this);
    copy->m_renderingMode = mode;
    return copy;
}

std::shared_ptr<const Image> Image::resizable(const EdgeInsets& capInsets) const {
    auto copy = std::make_shared<Image>(*this);
    copy->m_capInsets = capInsets;
    return copy;
}

} // namespace ui
