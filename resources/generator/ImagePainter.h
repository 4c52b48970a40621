#pragma once

#include "resources/generator/Box.h"
#include "resources/generator/ImageSpec.h"

#include <cairo.h>

#include <string>

namespace resgen {

// Draws one picture of the manifest onto a Cairo surface of its pixel size: the shape and its
// gradient, a motif, then the symbol and texts laid out by the picture's kind.
class ImagePainter {
public:
    ImagePainter(cairo_t* cr, const ImageSpec& spec) : m_cr(cr), m_spec(spec) {}

    // False with `error` set when the picture names an unknown kind, shape, motif or symbol.
    bool paint(std::string& error);

    static bool knowsKind(const std::string& kind);

private:
    Box bounds() const { return Box{0, 0, m_spec.width, m_spec.height}; }
    Box shapeBox() const;
    std::string shapeName() const;
    void shapePath(const Box& box);
    void setFill(const Box& box);
    void paintShape();
    bool paintMotif(std::string& error);
    void coins(const Box& area);
    void dots(const Box& area);
    void stripes(const Box& area);
    void band(const Box& area);
    void flap(const Box& area);
    void pocket(const Box& area);

    bool paintContent(std::string& error);
    bool paintSymbol(const Box& box, std::string& error);
    void paintIconTexts(const Box& content, bool hasSymbol, const Box& symbolBox);
    void paintBanner(std::string& error);
    void paintPoster(double symbolCentre, double symbolSide, double textTop, std::string& error);
    void paintStamp();
    void paintTimeline();
    Colour markColour() const;

    cairo_t* m_cr;
    const ImageSpec& m_spec;
};

} // namespace resgen
