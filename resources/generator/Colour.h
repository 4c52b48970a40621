#pragma once

#include <optional>
#include <string>

namespace resgen {

// A colour with alpha, each part from 0 to 1.
struct Colour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // "#RRGGBB" or "#RRGGBBAA"; nothing for any other text.
    static std::optional<Colour> parse(const std::string& text);

    // The same colour mixed towards black (amount > 0) or white (amount < 0).
    Colour shaded(double amount) const;
    Colour withAlpha(double value) const { return Colour{red, green, blue, value}; }
};

} // namespace resgen
