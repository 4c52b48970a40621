#pragma once

#include <cairo.h>
#include <cstdio>
#include <jpeglib.h>

#include <string>
#include <vector>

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
    std::string bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

// A JPEG of the given size in one colour (components 0 to 255), or in stripes of many colours.
inline std::string jpegBytes(int width, int height, int red, int green, int blue, bool striped = false) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = static_cast<unsigned char>(red);
        row[x * 3 + 1] = static_cast<unsigned char>(green);
        row[x * 3 + 2] = static_cast<unsigned char>(blue);
    }
    while (info.next_scanline < info.image_height) {
        if (striped)
            for (std::size_t i = 0; i < row.size(); ++i)
                row[i] = static_cast<unsigned char>((i * 37 + info.next_scanline * 91) % 256);
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    free(buffer); // NOLINT: allocated by libjpeg with malloc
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
