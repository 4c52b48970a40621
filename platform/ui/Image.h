#pragma once

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Size.h"

#include <memory>
#include <string>
#include <string_view>

namespace ui {

class Bitmap;

// A picture known by name: the file it comes from (empty when only the manifest knows it), its size
// in points and its scale. Pixels of files are read by the renderer, not here; a picture made from
// bytes (a download) carries its decoded pixels instead of a file.
class Image {
public:
    enum class RenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

    Image(std::string name, std::string path, Size size, double scale);

    // The image a name refers to, through the current resource resolver; empty when unknown.
    static std::shared_ptr<const Image> named(const std::string& name);
    // The image in a file, its scale read from an "@2x"/"@3x" suffix; empty when unreadable.
    static std::shared_ptr<const Image> fromFile(const std::string& path);
    // The image in PNG or JPEG bytes, decoded now; empty when the bytes are no such picture.
    static std::shared_ptr<const Image> fromData(std::string_view bytes, double scale = 1,
                                                 std::string name = {});
    // The image in PNG or JPEG bytes kept as they are: its size read from their header, its pixels
    // decoded by the renderer while it shows it; empty when the bytes have no such header.
    static std::shared_ptr<const Image> fromEncoded(std::string bytes, double scale = 1);

    const std::string& name() const { return m_name; }
    const std::string& path() const { return m_path; }
    // The decoded pixels of an image made from bytes; empty for images of files.
    const std::shared_ptr<const Bitmap>& bitmap() const { return m_bitmap; }
    // The encoded bytes of an image made with fromEncoded; empty otherwise.
    const std::shared_ptr<const std::string>& encoded() const { return m_encoded; }
    Size size() const { return m_size; }
    double scale() const { return m_scale; }
    RenderingMode renderingMode() const { return m_renderingMode; }
    const EdgeInsets& capInsets() const { return m_capInsets; }

    std::shared_ptr<const Image> withRenderingMode(RenderingMode mode) const;
    std::shared_ptr<const Image> resizable(const EdgeInsets& capInsets) const;

private:
    std::string m_name;
    std::string m_path;
    Size m_size;
    double m_scale = 1;
    RenderingMode m_renderingMode = RenderingMode::Automatic;
    EdgeInsets m_capInsets;
    std::shared_ptr<const Bitmap> m_bitmap;
    std::shared_ptr<const std::string> m_encoded;
};

} // namespace ui
