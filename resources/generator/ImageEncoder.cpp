/*
 * Encodes a Cairo image surface in memory, with Cairo's own stream writer for PNG and with libjpeg
 * for JPEG, and returns the whole file as a string.
 */
#include "resources/generator/ImageEncoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace resgen {

namespace {

// Cairo hands over the file piece by piece; closure is the string that png passes in, and the
// pieces are appended in order.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::string ImageEncoder::png(cairo_surface_t* surface) {
    std::string bytes;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) return {};
    return bytes;
}

std::string ImageEncoder::jpeg(cairo_surface_t* surface, int quality) {
    // Pending drawing has to reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The loop below reads four bytes a pixel and ignores the top one, so any format but RGB24 is
    // refused here, before libjpeg holds anything that would need freeing.
    if (!data || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24) return {};

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be set before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one and grows it as needed; it belongs to this
    // function, hence the free at the end.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set before this call, and the quality after
    // it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);

    // Cairo keeps each pixel as one native 32-bit word 0xXXRRGGBB.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        // Rows lie stride bytes apart, which need not equal width * 4. jpeg_write_scanlines
        // advances next_scanline, which ends the loop.
        const auto* pixels =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(info.next_scanline) * stride);
        for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
            // The word 0x00FF8040 becomes the bytes 255, 128, 64.
            row[3 * x] = static_cast<unsigned char>(pixels[x] >> 16);
            row[3 * x + 1] = static_cast<unsigned char>(pixels[x] >> 8);
            row[3 * x + 2] = static_cast<unsigned char>(pixels[x]);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer and size are final only after jpeg_finish_compress, and the bytes are copied out
    // before the buffer is freed.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

} // namespace resgen
