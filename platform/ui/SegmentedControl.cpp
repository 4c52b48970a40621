/*
 * Keeps titles and a selection that is either a valid index or kNoSegment, and maps a tap's x
 * position to one of several equally wide segments.
 */
#include "platform/ui/SegmentedControl.h"

#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace ui {

SegmentedControl::SegmentedControl(std::vector<std::string> items, const Rect& frame)
    : Control(frame), m_items(std::move(items)) {}

void SegmentedControl::setItems(std::vector<std::string> items) {
    m_items = std::move(items);
    // A selection past the end of a shorter list is cleared, not moved to the last segment.
    if (m_selected >= numberOfSegments()) m_selected = kNoSegment;
}

std::string SegmentedControl::titleForSegment(int index) const {
    return index >= 0 && index < numberOfSegments() ? m_items[static_cast<std::size_t>(index)]
                                                    : std::string();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    m_selected = index >= 0 && index < numberOfSegments() ? index : kNoSegment;
}

int SegmentedControl::segmentAt(Point point) const {
    if (m_items.empty() || bounds().width() <= 0) return kNoSegment;
    int index = static_cast<int>(std::floor(point.x / (bounds().width() / numberOfSegments())));
    // Points outside go to the nearest end. With 3 segments over 300 points, x = 150 gives 1,
    // while x = 300 gives 3 and is brought back to 2.
    return std::clamp(index, 0, numberOfSegments() - 1);
}

void SegmentedControl::didTapInside(const Touch& touch) {
    int index = segmentAt(touch.locationIn(this));
    if (index == kNoSegment || index == m_selected) return;
    m_selected = index;
    sendActions(ControlEvent::ValueChanged);
}

} // namespace ui
