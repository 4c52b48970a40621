/*
 * Keeps the current page within 0 and the page count minus one, and turns taps into single steps.
 */
#include "platform/ui/PageControl.h"

#include "platform/ui/Touch.h"

#include <algorithm>

namespace ui {

PageControl::PageControl(const Rect& frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
    m_numberOfPages = std::max(0, pages);
    // Clamps again: shrinking from 5 pages to 3 moves page 4 to 2.
    setCurrentPage(m_currentPage);
}

void PageControl::setCurrentPage(int page) {
    m_currentPage = std::clamp(page, 0, std::max(0, m_numberOfPages - 1));
}

Size PageControl::sizeForNumberOfPages(int pages) const {
    // Dots of 7 points, 9 apart, in a 37-point-high strip.
    return {pages > 0 ? pages * 7.0 + (pages - 1) * 9.0 : 0.0, 37};
}

void PageControl::didTapInside(const Touch& touch) {
    int before = m_currentPage;
    bool right = touch.locationIn(this).x >= bounds().width() / 2;
    setCurrentPage(m_currentPage + (right ? 1 : -1));
    // A tap past either end is clamped back and sends nothing.
    if (m_currentPage != before) sendActions(ControlEvent::ValueChanged);
}

} // namespace ui
