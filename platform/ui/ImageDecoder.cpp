/*
 * Turns PNG and JPEG bytes into bitmaps in Cairo's ARGB32 layout, picking the decoder by the
 * leading bytes and not by a file name. Cairo reads a PNG through readBytes, and bitmapOf repaints
 * the result into the wanted format. libjpeg delivers a JPEG as RGB rows, which are then packed
 * into the same layout. Both ways refuse pictures of more than kMostPixels, and a picture that
 * cannot be decoded gives null.
 */
#include "platform/ui/ImageDecoder.h"

#include <cairo.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <jpeglib.h>
// jerror.h needs jpeglib.h first.
#include <jerror.h>

namespace ui {

namespace {

constexpr int kMostPixels = 8192 * 8192; // a picture larger than this is refused, not decoded

struct ByteReader {
    std::string_view bytes;
    std::size_t position = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<ByteReader*>(closure);
    // The position never passes the size, so the subtraction cannot wrap. Cairo expects exactly
    // the length it asks for, so a short rest is an error.
    if (reader->bytes.size() - reader->position < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}

// Copies any image surface into premultiplied ARGB32 pixels.
std::shared_ptr<const Bitmap> bitmapOf(cairo_surface_t* source) {
    int width = cairo_image_surface_get_width(source), height = cairo_image_surface_get_height(source);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(target);
    // Copies the pixels with their alpha instead of blending them over the target.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(target);
    int stride = cairo_image_surface_get_stride(target);
    const unsigned char* data = cairo_image_surface_get_data(target);
    std::shared_ptr<const Bitmap> bitmap;
    // Cairo returns a surface in an error state rather than null when creation fails, so the
    // status is tested before copying.
    if (cairo_surface_status(target) == CAIRO_STATUS_SUCCESS && data)
        bitmap = std::make_shared<Bitmap>(
            width, height, stride,
            std::vector<unsigned char>(data, data + static_cast<std::size_t>(stride) * height));
    cairo_surface_destroy(target);
    return bitmap;
}

// libjpeg reports fatal errors through a callback that must not return: it jumps back to the decoder.
struct JpegErrors {
    // Must stay the first member: libjpeg passes back a pointer to this base, which the callbacks
    // cast to JpegErrors.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool truncated;
};

void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Warnings are not printed; a picture whose data ends early counts as broken (a cut download).
void jpegWarning(j_common_ptr info, int level) {
    // A negative level marks a warning, after which libjpeg carries on with filled-in data. The
    // flag is what lets decodeJpegRows reject the result.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegErrors*>(info->err)->truncated = true;
}

// Decodes into `out` as RGB rows; false on any error. Only plain C objects live across the jump.
bool decodeJpegRows(std::string_view bytes, jpeg_decompress_struct& info, JpegErrors& errors,
                    std::vector<unsigned char>& out, int& width, int& height) {
    // Set before the decompressor is created, since creating it can already report an error.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegFailed;
    errors.base.emit_message = jpegWarning;
    // Gives 0 on the first pass and 1 when jpegFailed jumps back from a call below. The vector
    // belongs to the caller, so the jump skips no destructor.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Must stand between reading the header, which sets a default colour space, and starting,
    // which fixes it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 ||
        static_cast<long long>(info.output_width) * info.output_height > kMostPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    out.resize(static_cast<std::size_t>(width) * height * 3);
    while (info.output_scanline < info.output_height) {
        // libjpeg advances output_scanline as it reads. At width 100, row 2 starts at byte 600.
        JSAMPROW row = out.data() + static_cast<std::size_t>(info.output_scanline) * width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return !errors.truncated;
}

} // namespace

bool ImageDecoder::isPNG(std::string_view bytes) {
    return bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
}

bool ImageDecoder::isJPEG(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

std::shared_ptr<const Bitmap> ImageDecoder::decode(std::string_view bytes) {
    if (isPNG(bytes)) return decodePNG(bytes);
    if (isJPEG(bytes)) return decodeJPEG(bytes);
    return nullptr;
}

std::shared_ptr<const Bitmap> ImageDecoder::decodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return decode(bytes);
}

std::shared_ptr<const Bitmap> ImageDecoder::decodePNG(std::string_view bytes) {
    // The header's size is checked first, so that a forged size cannot make Cairo allocate wildly.
    if (bytes.size() < 24) return nullptr;
    // PNG stores numbers with the highest byte first: 0, 0, 1, 44 is 300. The casts to unsigned
    // char keep bytes above 127 from turning negative.
    auto word = [&](std::size_t at) {
        return (static_cast<unsigned long>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<unsigned long>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<unsigned long>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<unsigned long>(static_cast<unsigned char>(bytes[at + 3]));
    };
    // The signature takes 8 bytes and the first chunk's length and type 8 more, so the width is at
    // 16 and the height at 20. The last byte read is 23, hence the test for 24.
    unsigned long width = word(16), height = word(20);
    // With both sides at most 65535 the product is at most 4294836225, which fits even a 32-bit
    // unsigned long.
    if (width == 0 || height == 0 || width > 65535 || height > 65535 || width * height > kMostPixels)
        return nullptr;
    ByteReader reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    std::shared_ptr<const Bitmap> bitmap;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) bitmap = bitmapOf(surface);
    cairo_surface_destroy(surface);
    return bitmap;
}

std::shared_ptr<const Bitmap> ImageDecoder::decodeJPEG(std::string_view bytes) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    if (!decodeJpegRows(bytes, info, errors, rgb, width, height)) return nullptr;
    // Cairo decides the row length, so rows are addressed by stride and not by width times 4.
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            // ARGB32 is defined as a native 32-bit number, so the pixel is built as one and copied
            // whole. JPEG has no transparency, so alpha is full and premultiplying would change
            // nothing: 255, 128, 0 gives 0xFFFF8000.
            std::uint32_t argb =
                0xFF000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
            std::memcpy(&pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4],
                        &argb, 4);
        }
    return std::make_shared<Bitmap>(width, height, stride, std::move(pixels));
}

} // namespace ui
