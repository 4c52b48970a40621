/*
 * Turns touches into a pan by tracking the start, the last point and its time in window
 * coordinates. Subclasses can refuse a pan when the finger goes down or when it passes the
 * threshold.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <cmath>

namespace ui {

namespace {
constexpr double kHysteresis = 10;
}

Point PanGestureRecognizer::translationInView(const View*) const {
    return m_windowLocation - m_start;
}

void PanGestureRecognizer::setTranslation(Point translation, const View*) {
    // Shifts the start so that the translation reads as given; passing zero measures from here on.
    m_start = m_windowLocation - translation;
}

Point PanGestureRecognizer::velocityInView(const View*) const {
    return m_velocity;
}

void PanGestureRecognizer::touchesBegan(const Touch& touch) {
    GestureRecognizer::touchesBegan(touch);
    m_start = touch.windowLocation();
    m_last = m_start;
    m_lastTime = touch.timestamp();
    m_velocity = {};
    if (!acceptsStart(m_start)) fail();
}

void PanGestureRecognizer::touchesMoved(const Touch& touch) {
    GestureRecognizer::touchesMoved(touch);
    double dt = touch.timestamp() - m_lastTime;
    Point delta = touch.windowLocation() - m_last;
    // Events with nearly equal times keep the previous velocity, which avoids dividing by zero.
    if (dt > 1e-6) m_velocity = {delta.x / dt, delta.y / dt};
    m_last = touch.windowLocation();
    m_lastTime = touch.timestamp();
    if (state() == State::Possible) {
        Point moved = touch.windowLocation() - m_start;
        if (std::hypot(moved.x, moved.y) <= kHysteresis) return;
        // Asked once, on leaving the threshold. The edge pan takes (12, 5) but fails on (8, 9).
        if (acceptsMovement(moved))
            setState(State::Began);
        else
            fail();
    } else if (isActive()) {
        setState(State::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const Touch& touch) {
    GestureRecognizer::touchesEnded(touch);
    if (isActive())
        setState(State::Ended);
    else if (state() == State::Possible)
        fail();
}

} // namespace ui
