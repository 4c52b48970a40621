/*
 * Takes one touch from began to ended or cancelled, offering each step to the gesture recognisers
 * before the hit view. began finds the hit view and collects the recognisers that will hear the
 * touch. After the began, moved and ended steps settleRecognizers applies what they recognised,
 * and m_viewCancelled then decides whether the view still gets the event. finish clears the touch,
 * so moved and ended do nothing until the next began.
 */
#include "platform/ui/TouchDelivery.h"

#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {

bool allowsBoth(GestureRecognizer& a, GestureRecognizer& b) {
    // One yes from either delegate is enough; each is asked with its own recogniser first.
    if (auto d = a.delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(a, b)) return true;
    if (auto d = b.delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(b, a)) return true;
    return false;
}

} // namespace

void TouchDelivery::collectRecognizers() {
    m_recognizers.clear();
    auto* control = dynamic_cast<Control*>(m_hitView.get());
    bool controlTakesTaps = control && control->isEnabled();
    for (View* v = m_hitView.get(); v; v = v->superviewPointer()) {
        for (const auto& r : v->gestureRecognizers()) {
            if (!r->isEnabled()) continue;
            // Only taps of ancestors are dropped; a tap recogniser on the control itself still
            // takes part.
            if (controlTakesTaps && v != m_hitView.get() && dynamic_cast<TapGestureRecognizer*>(r.get()))
                continue;
            if (auto d = r->delegate(); d && !d->gestureRecognizerShouldReceiveTouch(*r, *m_touch)) continue;
            r->reset();
            // The gate captures this object, so finish removes it once the touch is over.
            r->setRecognitionGate([this](GestureRecognizer& g) { return mayRecognize(g); });
            m_recognizers.push_back(r);
        }
    }
    // Stable, so the deepest-first order from the walk above holds within both groups.
    std::stable_partition(m_recognizers.begin(), m_recognizers.end(),
                          [](const auto& r) { return r->precedesOthers(); });
}

bool TouchDelivery::mayRecognize(GestureRecognizer& candidate) {
    for (auto& other : m_recognizers)
        if (other.get() != &candidate && other->hasRecognized() && !allowsBoth(candidate, *other))
            return false;
    return true;
}

// After a recogniser has recognised: the others that may not run with it fail, and the view loses
// the touch when the recogniser cancels touches in it.
void TouchDelivery::settleRecognizers() {
    for (auto& r : m_recognizers) {
        if (!r->hasRecognized()) continue;
        for (auto& other : m_recognizers)
            if (other != r && other->state() == GestureRecognizer::State::Possible && !allowsBoth(*r, *other))
                other->fail();
        // Sent at most once per touch; the flag then also keeps later moves and the end from the
        // view.
        if (r->cancelsTouchesInView() && !m_viewCancelled && m_hitView) {
            m_viewCancelled = true;
            m_hitView->touchesCancelled(*m_touch);
        }
    }
}

void TouchDelivery::began(Point windowLocation, double timestamp) {
    // A touch still being tracked is cancelled first, so its view and recognisers are told before
    // their state is replaced.
    if (m_touch) cancelled();
    auto window = std::static_pointer_cast<Window>(m_window.self());
    m_touch = std::make_shared<Touch>(window, windowLocation, timestamp);
    m_hitView = m_window.hitTest(windowLocation);
    m_touch->setView(m_hitView);
    m_viewCancelled = false;
    // The touch stays tracked with no receivers, and ended still clears it.
    if (!m_hitView) return;
    collectRecognizers();
    // The loop walks a copy, as a handler that changes m_recognizers would otherwise invalidate
    // its iterators.
    auto recognizers = m_recognizers;
    for (auto& r : recognizers)
        r->touchesBegan(*m_touch);
    settleRecognizers();
    if (!m_viewCancelled) m_hitView->touchesBegan(*m_touch);
}

void TouchDelivery::moved(Point windowLocation, double timestamp) {
    if (!m_touch) return;
    m_touch->moveTo(windowLocation, TouchPhase::Moved, timestamp);
    auto recognizers = m_recognizers;
    for (auto& r : recognizers)
        if (r->state() != GestureRecognizer::State::Failed) r->touchesMoved(*m_touch);
    settleRecognizers();
    if (!m_viewCancelled && m_hitView) m_hitView->touchesMoved(*m_touch);
}

void TouchDelivery::ended(Point windowLocation, double timestamp) {
    if (!m_touch) return;
    m_touch->moveTo(windowLocation, TouchPhase::Ended, timestamp);
    auto recognizers = m_recognizers;
    for (auto& r : recognizers)
        if (r->state() != GestureRecognizer::State::Failed) r->touchesEnded(*m_touch);
    settleRecognizers();
    if (!m_viewCancelled && m_hitView) m_hitView->touchesEnded(*m_touch);
    finish();
}

void TouchDelivery::cancelled() {
    if (!m_touch) return;
    m_touch->moveTo(m_touch->windowLocation(), TouchPhase::Cancelled, m_touch->timestamp());
    auto recognizers = m_recognizers;
    for (auto& r : recognizers)
        if (r->state() != GestureRecognizer::State::Failed) r->touchesCancelled(*m_touch);
    if (!m_viewCancelled && m_hitView) m_hitView->touchesCancelled(*m_touch);
    finish();
}

void TouchDelivery::finish() {
    // The recognisers can outlive the touch in their views, so each goes back without the gate and
    // reset for the next one.
    for (auto& r : m_recognizers) {
        r->setRecognitionGate({});
        r->reset();
    }
    m_recognizers.clear();
    m_hitView.reset();
    m_touch.reset();
}

} // namespace ui
