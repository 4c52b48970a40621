#pragma once

#include <memory>

namespace ui {

class Image;

// An RGBA colour with components from 0 to 1, or a pattern that tiles an image.
class Color {
public:
    Color() = default; // clear
    Color(double red, double green, double blue, double alpha = 1.0);

    // Components given from 0 to 255, alpha from 0 to 1.
    static Color rgb(int red, int green, int blue, double alpha = 1.0);
    static Color white(double whiteLevel, double alpha = 1.0);
    static Color pattern(std::shared_ptr<const Image> image);

    static Color clear() { return {}; }
    static Color black() { return {0, 0, 0}; }
    static Color whiteColor() { return {1, 1, 1}; }
    static Color redColor() { return {1, 0, 0}; }
    static Color gray() { return white(0.5); }
    static Color lightGray() { return white(2.0 / 3.0); }
    static Color darkGray() { return white(1.0 / 3.0); }
    // The platform's default tint (links, system buttons).
    static Color systemBlue() { return {0, 122.0 / 255, 1}; }

    double red() const { return m_red; }
    double green() const { return m_green; }
    double blue() const { return m_blue; }
    double alpha() const { return m_alpha; }
    // The image a pattern colour tiles; empty for plain colours.
    const std::shared_ptr<const Image>& patternImage() const { return m_pattern; }
    bool isPattern() const { return m_pattern != nullptr; }

    Color withAlpha(double alpha) const;
    bool operator==(const Color& other) const;

private:
    double m_red = 0;
    double m_green = 0;
    double m_blue = 0;
    double m_alpha = 0;
    std::shared_ptr<const Image> m_pattern;
};

} // namespace ui
