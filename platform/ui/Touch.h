#pragma once

#include "platform/ui/Point.h"

#include <memory>

namespace ui {

class View;
class Window;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger on the screen: where it is in the window, which view it started on, its phase.
class Touch {
public:
    Touch(const std::shared_ptr<Window>& window, Point windowLocation, double timestamp);

    TouchPhase phase() const { return m_phase; }
    Point windowLocation() const { return m_location; }
    Point previousWindowLocation() const { return m_previous; }
    Point startWindowLocation() const { return m_start; }
    double timestamp() const { return m_timestamp; }
    int tapCount() const { return 1; }
    // The view hit when the touch began (the deepest one that accepts touches).
    std::shared_ptr<View> view() const { return m_view.lock(); }
    std::shared_ptr<Window> window() const { return m_window.lock(); }
    // The location in a view's coordinates; window coordinates when the view is empty.
    Point locationIn(const View* view) const;
    Point previousLocationIn(const View* view) const;

    // Used by the window while it delivers the touch.
    void setView(const std::shared_ptr<View>& view) { m_view = view; }
    void moveTo(Point windowLocation, TouchPhase phase, double timestamp);

private:
    std::weak_ptr<Window> m_window;
    std::weak_ptr<View> m_view;
    Point m_start;
    Point m_location;
    Point m_previous;
    double m_timestamp = 0;
    TouchPhase m_phase = TouchPhase::Began;
};

} // namespace ui
