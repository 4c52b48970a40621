#pragma once

#include <compare>
#include <string>

namespace ui {

// A row of a section (of a table), or an item of a section (of a collection view).
struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath forItem(int item, int section) { return {section, item}; }
    int item() const { return row; }

    auto operator<=>(const IndexPath&) const = default;
    std::string toString() const { return std::to_string(section) + "." + std::to_string(row); }
};

} // namespace ui
