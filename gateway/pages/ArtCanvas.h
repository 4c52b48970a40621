#pragma once

#include <cstdint>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoLayout PangoLayout;

namespace gateway {

// A picture the simulator draws with Cairo and Pango and serves as PNG: a promotional or news picture
// with its headline on it. Coordinates in pixels; colours as 0xRRGGBB.
class ArtCanvas {
public:
    ArtCanvas(int width, int height);
    ~ArtCanvas();
    ArtCanvas(const ArtCanvas&) = delete;
    ArtCanvas& operator=(const ArtCanvas&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The whole picture in a diagonal gradient from `from` (top left) to `to` (bottom right).
    void fillGradient(uint32_t from, uint32_t to);
    void fillCircle(double centreX, double centreY, double radius, uint32_t colour, double alpha = 1);
    void strokeCircle(double centreX, double centreY, double radius, double lineWidth, uint32_t colour,
                      double alpha = 1);
    void fillRoundedRect(double x, double y, double width, double height, double radius, uint32_t colour,
                         double alpha = 1);
    // Text in the CJK sans-serif font, wrapped at `width` into at most `lines` lines (the last one
    // ended with an ellipsis when it does not fit), its top left at (x, y); the height it took.
    double text(const std::string& text, double x, double y, double width, double size, bool bold,
                uint32_t colour, int lines = 1);
    // The width of a one-line text.
    double textWidth(const std::string& text, double size, bool bold);

    std::string png() const;

private:
    void setColour(uint32_t colour, double alpha);
    PangoLayout* layout(const std::string& text, double size, bool bold);

    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

} // namespace gateway
