/*
 * Draws shapes and text on an in-memory image with Cairo and Pango and returns it as PNG bytes.
 * The drawing methods share one surface and context, so what is drawn later covers what came
 * before. Each sets its own colour, so none depends on the colour an earlier call left behind.
 */
#include "gateway/pages/ArtCanvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>

namespace gateway {

namespace {

constexpr const char* kFontFamily = "Noto Sans CJK SC";

double channel(uint32_t colour, int shift) {
    // For 0xFF8000, shift 16 gives 255 / 255 = 1.0 and shift 8 gives 128 / 255, about 0.5.
    return static_cast<double>((colour >> shift) & 0xFF) / 255.0;
}

// Cairo hands over the PNG in pieces, so each call appends to the string that png() passes as the
// closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// The context is made from the surface, so m_surface must be declared before m_cr in the class.
// RGB24 keeps no transparency: alpha only blends a shape with what lies under it.
ArtCanvas::ArtCanvas(int width, int height)
    : m_width(width), m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)),
      m_cr(cairo_create(m_surface)) {}

ArtCanvas::~ArtCanvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

void ArtCanvas::setColour(uint32_t colour, double alpha) {
    cairo_set_source_rgba(m_cr, channel(colour, 16), channel(colour, 8), channel(colour, 0), alpha);
}

void ArtCanvas::fillGradient(uint32_t from, uint32_t to) {
    // Runs from the top left corner to the bottom right. The paint covers the whole image, so a
    // background must be drawn before anything else.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, m_width, m_height);
    cairo_pattern_add_color_stop_rgb(gradient, 0, channel(from, 16), channel(from, 8), channel(from, 0));
    cairo_pattern_add_color_stop_rgb(gradient, 1, channel(to, 16), channel(to, 8), channel(to, 0));
    cairo_set_source(m_cr, gradient);
    cairo_paint(m_cr);
    cairo_pattern_destroy(gradient);
}

void ArtCanvas::fillCircle(double centreX, double centreY, double radius, uint32_t colour, double alpha) {
    setColour(colour, alpha);
    // text() leaves a current point behind, and cairo_arc would draw a line from it to the start
    // of the circle; a new path drops it.
    cairo_new_path(m_cr);
    cairo_arc(m_cr, centreX, centreY, radius, 0, 2 * M_PI);
    cairo_fill(m_cr);
}

void ArtCanvas::strokeCircle(double centreX, double centreY, double radius, double lineWidth, uint32_t colour,
                             double alpha) {
    setColour(colour, alpha);
    cairo_set_line_width(m_cr, lineWidth);
    cairo_new_path(m_cr);
    // The line is centred on the radius: radius 50 with width 4 covers 48 to 52.
    cairo_arc(m_cr, centreX, centreY, radius, 0, 2 * M_PI);
    cairo_stroke(m_cr);
}

void ArtCanvas::fillRoundedRect(double x, double y, double width, double height, double radius,
                                uint32_t colour, double alpha) {
    setColour(colour, alpha);
    cairo_new_path(m_cr);
    // Cairo joins each arc to the previous one with a straight line, so the four corners, taken
    // clockwise from the top right, also give the sides. The radius must not exceed half the
    // shorter side, or the corners overlap.
    cairo_arc(m_cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(m_cr, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
    cairo_arc(m_cr, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(m_cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(m_cr);
    cairo_fill(m_cr);
}

// The caller owns the returned layout and must release it with g_object_unref.
PangoLayout* ArtCanvas::layout(const std::string& text, double size, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(m_cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFontFamily);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in device units, not points, so text does not vary with the font
    // resolution.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

double ArtCanvas::text(const std::string& text, double x, double y, double width, double size, bool bold,
                       uint32_t colour, int lines) {
    PangoLayout* laid = layout(text, size, bold);
    pango_layout_set_width(laid, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(laid, PANGO_WRAP_WORD_CHAR);
    // A negative height is a limit on lines per paragraph, not a measure; text beyond it ends in
    // an ellipsis.
    pango_layout_set_height(laid, -lines);
    pango_layout_set_ellipsize(laid, PANGO_ELLIPSIZE_END);
    setColour(colour, 1);
    // The point is the top left corner of the text block, not its baseline, so adding the returned
    // height to y gives the place just below it.
    cairo_move_to(m_cr, x, y);
    pango_cairo_show_layout(m_cr, laid);
    int pixelWidth = 0, pixelHeight = 0;
    pango_layout_get_pixel_size(laid, &pixelWidth, &pixelHeight);
    g_object_unref(laid);
    return pixelHeight;
}

double ArtCanvas::textWidth(const std::string& text, double size, bool bold) {
    // No width is set, so the text is measured without wrapping.
    PangoLayout* laid = layout(text, size, bold);
    int pixelWidth = 0, pixelHeight = 0;
    pango_layout_get_pixel_size(laid, &pixelWidth, &pixelHeight);
    g_object_unref(laid);
    return pixelWidth;
}

std::string ArtCanvas::png() const {
    std::string bytes;
    cairo_surface_flush(m_surface);
    cairo_surface_write_to_png_stream(m_surface, appendBytes, &bytes);
    return bytes;
}

} // namespace gateway
