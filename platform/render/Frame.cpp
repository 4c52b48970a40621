/*
 * Owns one Cairo image surface and gives access to its pixels. A move hands the surface over and
 * leaves null behind, so it is destroyed once. Reading and writing flush Cairo's pending drawing
 * first.
 */
#include "platform/render/Frame.h"

#include <cairo.h>

#include <utility>

namespace render {

Frame::Frame(int width, int height)
    : m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), m_width(width),
      m_height(height) {}

// Takes over the caller's reference without adding one.
Frame::Frame(cairo_surface_t* surface)
    : m_surface(surface), m_width(cairo_image_surface_get_width(surface)),
      m_height(cairo_image_surface_get_height(surface)) {}

Frame::~Frame() {
    if (m_surface) cairo_surface_destroy(m_surface);
}

Frame::Frame(Frame&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)), m_width(other.m_width), m_height(other.m_height) {}

Frame& Frame::operator=(Frame&& other) noexcept {
    // Moving a frame onto itself would otherwise destroy the surface it is about to keep.
    if (this != &other) {
        if (m_surface) cairo_surface_destroy(m_surface);
        m_surface = std::exchange(other.m_surface, nullptr);
        m_width = other.m_width;
        m_height = other.m_height;
    }
    return *this;
}

std::optional<Frame> Frame::readPNG(const std::string& path) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        // Cairo reports failure through an error surface, not null, and that is released too.
        cairo_surface_destroy(png);
        return std::nullopt;
    }
    // Copied into the one format frames keep, whatever the file held.
    Frame frame(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png));
    cairo_t* cr = cairo_create(frame.m_surface);
    cairo_set_source_surface(cr, png, 0, 0);
    // Copies the alpha along with the colours instead of blending them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(png);
    return frame;
}

int Frame::stride() const {
    return cairo_image_surface_get_stride(m_surface);
}

const std::uint8_t* Frame::data() const {
    cairo_surface_flush(m_surface);
    return cairo_image_surface_get_data(m_surface);
}

std::uint32_t Frame::pixel(int x, int y) const {
    // Outside the frame the answer is 0, the same as for a fully transparent pixel.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    // Rows are found by stride, which may exceed four bytes times the width.
    const std::uint8_t* row = data() + static_cast<std::ptrdiff_t>(y) * stride();
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

bool Frame::writePNG(const std::string& path) const {
    cairo_surface_flush(m_surface);
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace render
