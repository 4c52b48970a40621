#pragma once

#include "resources/generator/Colour.h"

#include <optional>
#include <string>
#include <vector>

namespace resgen {

// One picture of the manifest: its names, its size and how it looks.
struct ImageSpec {
    std::string name;                   // the canonical name
    std::vector<std::string> spellings; // further names screens use for the same picture
    double width = 0;                   // points
    double height = 0;                  // points
    int scale = 2;                      // pixels per point
    std::string format = "png";         // "png" or "jpg"
    std::string kind;                   // layout: icon, button, badge, card, stamp, photo, line,
                                        // diagram, banner, background, pattern, launch, welcome
    std::string shape;                  // none, rect, rounded, circle (empty: rect when filled)
    double radius = -1;                 // corner radius in points (negative: a fifth of the short side)
    double inset = 0;                   // fraction of the short side left clear around the shape
    std::optional<Colour> fill;         // shape colour, top of the gradient
    std::optional<Colour> fill2;        // bottom of the gradient
    std::optional<Colour> border;
    std::string motif;          // coins, dots, stripes, band, flap, pocket
    std::string symbol;         // a drawn symbol, see SymbolPainter
    Colour ink{0, 0, 0, 1};     // symbol and text colour
    std::optional<Colour> ink2; // second colour of motifs and diagrams
    std::string text;
    std::string subtitle;

    int pixelWidth() const;
    int pixelHeight() const;
    // Every distinct base name (no extension, no scale suffix) the picture is known by, canonical first.
    std::vector<std::string> baseNames() const;
    // The file name written for one base name: "箭头" gives "箭头@2x.png".
    std::string fileName(const std::string& base) const;

    // "箭头@2x.png" gives "箭头"; the resolver of the application reduces names the same way.
    static std::string baseName(const std::string& spelling);
};

// The manifest's pictures, or nothing with `error` set when the file is unreadable, malformed,
// or names one base twice.
std::optional<std::vector<ImageSpec>> loadManifest(const std::string& path, std::string& error);

} // namespace resgen
