#pragma once

#include <compare>
#include <string>

namespace ui {

// A row of a section.
struct IndexPath {
    int section = 0;
    int row = 0;

    auto operator<=>(const IndexPath&) const = default;
    std::string toString() const { return std::to_string(section) + "." + std::to_string(row); }
};

} // namespace ui
