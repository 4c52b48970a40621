#pragma once

#include <cairo.h>

#include <string>

namespace resgen {

// Turns a drawn Cairo image surface into the bytes of a PNG or JPEG file.
class ImageEncoder {
public:
    // Empty on failure.
    static std::string png(cairo_surface_t* surface);
    // The surface must be opaque (RGB24); quality 0 to 100. Empty on failure.
    static std::string jpeg(cairo_surface_t* surface, int quality = 90);
};

} // namespace resgen
