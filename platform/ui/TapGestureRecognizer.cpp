/*
 * Recognises a tap by remembering where the touch began and failing once it strays more than 10
 * points from there. Each handler runs the base class first, then acts; a recogniser still
 * Possible at lift becomes Ended.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include "platform/ui/Touch.h"

#include <cmath>

namespace ui {

namespace {
constexpr double kAllowableMovement = 10;
}

void TapGestureRecognizer::touchesBegan(const Touch& touch) {
    GestureRecognizer::touchesBegan(touch);
    m_start = touch.windowLocation();
}

void TapGestureRecognizer::touchesMoved(const Touch& touch) {
    GestureRecognizer::touchesMoved(touch);
    Point d = touch.windowLocation() - m_start;
    if (state() == State::Possible && std::hypot(d.x, d.y) > kAllowableMovement) fail();
}

void TapGestureRecognizer::touchesEnded(const Touch& touch) {
    GestureRecognizer::touchesEnded(touch);
    if (state() == State::Possible) setState(State::Ended);
}

} // namespace ui
