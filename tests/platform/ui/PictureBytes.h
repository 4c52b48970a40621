#pragma once

#include "resources/generator/ImageEncoder.h"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace picturetest {

// A PNG of the given size, filled with one colour, with a white top-left pixel.
inline std::string pngBytes(int width, int height, double red, double green, double blue, double alpha = 1) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, red, green, blue, alpha);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string bytes = resgen::ImageEncoder::png(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

// A JPEG of the given size in one colour (components 0 to 255), or in stripes of many colours.
inline std::string jpegBytes(int width, int height, int red, int green, int blue, bool striped = false) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The component at byte `i` of row `y` in the order red, green, blue.
    auto component = [&](std::size_t i, int y) {
        if (striped) return static_cast<std::uint32_t>((i * 37 + static_cast<std::size_t>(y) * 91) % 256);
        return static_cast<std::uint32_t>(i % 3 == 0 ? red : i % 3 == 1 ? green : blue);
    };
    for (int y = 0; y < height; ++y) {
        auto* pixels = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x)
            pixels[x] = component(3 * x, y) << 16 | component(3 * x + 1, y) << 8 | component(3 * x + 2, y);
    }
    cairo_surface_mark_dirty(surface);
    std::string bytes = resgen::ImageEncoder::jpeg(surface, 95);
    cairo_surface_destroy(surface);
    return bytes;
}

// The red, green, blue and alpha bytes of a premultiplied ARGB word.
struct Channels {
    int red, green, blue, alpha;
};
inline Channels channels(std::uint32_t argb) {
    return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF), int(argb >> 24)};
}

} // namespace picturetest
