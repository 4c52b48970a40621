/*
 * Tracks one touch in window coordinates and converts its current and previous points to a view's
 * space on request.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/Window.h"

namespace ui {

Touch::Touch(const std::shared_ptr<Window>& window, Point windowLocation, double timestamp)
    : m_window(window), m_start(windowLocation), m_location(windowLocation), m_previous(windowLocation),
      m_timestamp(timestamp) {}

Point Touch::locationIn(const View* view) const {
    return view ? view->convertPointFrom(m_location, nullptr) : m_location;
}

Point Touch::previousLocationIn(const View* view) const {
    return view ? view->convertPointFrom(m_previous, nullptr) : m_previous;
}

void Touch::moveTo(Point windowLocation, TouchPhase phase, double timestamp) {
    // Saved before m_location is overwritten; a cancel repeats the same location, so both points
    // are then equal.
    m_previous = m_location;
    m_location = windowLocation;
    m_phase = phase;
    m_timestamp = timestamp;
}

} // namespace ui
