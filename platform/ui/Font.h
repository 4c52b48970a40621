#pragma once

#include <string>

namespace ui {

// A font by point size and weight. Weights follow the phone platform's scale: 0 is regular, 0.4 bold,
// up to 1; every text of the platform is set in the one CJK family the renderer paints with.
class Font {
public:
    static constexpr double kRegular = 0.0;
    static constexpr double kBold = 0.4;
    static constexpr const char* kFamily = "Noto Sans CJK SC";

    Font() = default;
    Font(double pointSize, double weight = kRegular) : m_pointSize(pointSize), m_weight(weight) {}

    static Font systemFont(double pointSize) { return {pointSize, kRegular}; }
    static Font boldSystemFont(double pointSize) { return {pointSize, kBold}; }
    static Font systemFont(double pointSize, double weight) { return {pointSize, weight}; }

    double pointSize() const { return m_pointSize; }
    double weight() const { return m_weight; }
    bool isBold() const { return m_weight >= 0.3; }
    Font withSize(double pointSize) const { return {pointSize, m_weight}; }
    std::string family() const { return kFamily; }

    bool operator==(const Font&) const = default;

private:
    double m_pointSize = 17;
    double m_weight = kRegular;
};

} // namespace ui
