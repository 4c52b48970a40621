/*
 * Base of the gestures: touches update the stored window location, and subclasses report progress
 * through setState, which asks for permission and calls the actions.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace ui {

GestureRecognizer::GestureRecognizer(Action action) {
    m_actions.push_back(std::move(action));
}

Point GestureRecognizer::locationInView(const View* view) const {
    // Without a view the location stays in window coordinates.
    return view ? view->convertPointFrom(m_windowLocation, nullptr) : m_windowLocation;
}

void GestureRecognizer::touchesBegan(const Touch& touch) {
    m_windowLocation = touch.windowLocation();
}
void GestureRecognizer::touchesMoved(const Touch& touch) {
    m_windowLocation = touch.windowLocation();
}
void GestureRecognizer::touchesEnded(const Touch& touch) {
    m_windowLocation = touch.windowLocation();
}

void GestureRecognizer::touchesCancelled(const Touch&) {
    // A gesture under way tells its actions it was cancelled; one that had not begun fails
    // silently.
    if (isActive())
        setState(State::Cancelled);
    else
        m_state = State::Failed;
}

void GestureRecognizer::reset() {
    // Written directly, so returning to Possible calls no action.
    m_state = State::Possible;
}

bool GestureRecognizer::hasRecognized() const {
    return m_state == State::Began || m_state == State::Changed || m_state == State::Ended;
}

void GestureRecognizer::setState(State state) {
    // Permission is asked once, on leaving Possible; a move from Began to Changed skips it. The
    // delegate comes before the gate, and either refusal ends in Failed with no action called.
    if (m_state == State::Possible && (state == State::Began || state == State::Ended)) {
        auto owner = delegate();
        if (owner && !owner->gestureRecognizerShouldBegin(*this)) {
            m_state = State::Failed;
            return;
        }
        if (m_gate && !m_gate(*this)) {
            m_state = State::Failed;
            return;
        }
    }
    m_state = state;
    if (state == State::Began || state == State::Changed || state == State::Ended ||
        state == State::Cancelled) {
        auto actions = m_actions; // an action may change the targets
        for (auto& action : actions)
            action(*this);
    }
}

} // namespace ui
