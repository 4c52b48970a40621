/*
 * Builds colours from either component scale, storing components as given without clamping, and
 * compares them by value.
 */
#include "platform/ui/Color.h"

#include <cmath>

namespace ui {

Color::Color(double red, double green, double blue, double alpha)
    : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha) {}

Color Color::rgb(int red, int green, int blue, double alpha) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
}

Color Color::white(double whiteLevel, double alpha) {
    return {whiteLevel, whiteLevel, whiteLevel, alpha};
}

Color Color::pattern(std::shared_ptr<const Image> image) {
    // Code that reads the components of a pattern colour gets opaque black.
    Color c(0, 0, 0, 1);
    c.m_pattern = std::move(image);
    return c;
}

Color Color::withAlpha(double alpha) const {
    Color c = *this;
    c.m_alpha = alpha;
    return c;
}

bool Color::operator==(const Color& other) const {
    // The tolerance absorbs rounding in computed components. Patterns match only when they share
    // the same Image object, not merely equal pixels.
    auto near = [](double a, double b) { return std::fabs(a - b) < 1e-6; };
    return near(m_red, other.m_red) && near(m_green, other.m_green) && near(m_blue, other.m_blue) &&
           near(m_alpha, other.m_alpha) && m_pattern == other.m_pattern;
}

} // namespace ui
