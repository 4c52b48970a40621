/*
 * Reads a JPEG row by row through libjpeg and packs each row into the 32-bit pixels of a Cairo
 * surface. The public method owns what must outlive a failed decode: the file, the decompressor
 * state, the error manager and the row buffer. A fatal libjpeg error jumps back into the decoding
 * function, which returns null, so the file is closed on both paths.
 */
#include "platform/render/JpegReader.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace render {

namespace {

// libjpeg reports fatal errors through a callback that must not return: jump back to the reader.
struct ErrorManager {
    // Must stay the first member: the error callback gets a pointer to this part and casts it to
    // the whole.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void onError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

void copyRow(const std::vector<unsigned char>& rgb, unsigned char* row, JDIMENSION width) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(row);
    for (JDIMENSION x = 0; x < width; ++x) {
        const unsigned char* p = &rgb[static_cast<std::size_t>(x) * 3];
        // Red goes to bits 16 to 23, so the bytes 0x10, 0x20, 0x30 become 0xFF102030.
        pixels[x] = 0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
}

// The decoding itself, kept free of objects with destructors because of the long jump.
cairo_surface_t* decode(std::FILE* file, jpeg_decompress_struct& info, ErrorManager& errors,
                        std::vector<unsigned char>& row) {
    // Volatile: it is read again after the long jump.
    cairo_surface_t* volatile surface = nullptr;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    // Zero on the first pass; after the long jump it is 1, and whatever was made so far is freed
    // here.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        if (surface) cairo_surface_destroy(surface);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Set after the header is read, which fills in the defaults, and before decompression starts,
    // which uses it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                         static_cast<int>(info.output_height));
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    row.resize(static_cast<std::size_t>(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        // Saved first, because reading a scanline advances the counter.
        JDIMENSION line = info.output_scanline;
        jpeg_read_scanlines(&info, rows, 1);
        copyRow(row, data + static_cast<std::ptrdiff_t>(line) * stride, info.output_width);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace

cairo_surface_t* JpegReader::read(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    std::vector<unsigned char> row;
    cairo_surface_t* surface = decode(file, info, errors, row);
    std::fclose(file);
    return surface;
}

} // namespace render
