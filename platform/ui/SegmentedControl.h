#pragma once

#include "platform/ui/Control.h"

#include <string>
#include <vector>

namespace ui {

// Segments side by side, one selected. A tap on another segment selects it and sends ValueChanged;
// selecting in code sends nothing.
class SegmentedControl : public Control {
public:
    static constexpr int kNoSegment = -1;

    explicit SegmentedControl(std::vector<std::string> items = {}, const Rect& frame = {});

    std::string_view className() const override { return "SegmentedControl"; }

    const std::vector<std::string>& items() const { return m_items; }
    void setItems(std::vector<std::string> items);
    int numberOfSegments() const { return static_cast<int>(m_items.size()); }
    std::string titleForSegment(int index) const;
    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);
    // The segment under a point in this control's coordinates.
    int segmentAt(Point point) const;

protected:
    void didTapInside(const Touch& touch) override;

private:
    std::vector<std::string> m_items;
    int m_selected = kNoSegment;
};

} // namespace ui
