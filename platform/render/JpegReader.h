#pragma once

#include <cairo.h>

#include <string>

namespace render {

// Decodes a JPEG file with libjpeg into a Cairo image surface.
class JpegReader {
public:
    // A new surface (the caller destroys it), or null when the file is not a readable JPEG.
    static cairo_surface_t* read(const std::string& path);
};

} // namespace render
