/*
 * Forces the frame's size to 51 by 31, keeping just the origin, and flips the value before
 * ValueChanged goes out.
 */
#include "platform/ui/Switch.h"

namespace ui {

Switch::Switch(const Rect& frame) : Control(frame) {
    setFrame(frame);
}

void Switch::setFrame(const Rect& frame) {
    Control::setFrame({frame.origin, {kWidth, kHeight}});
}

void Switch::setOn(bool on, bool) {
    m_on = on;
}

void Switch::didTapInside(const Touch&) {
    m_on = !m_on;
    sendActions(ControlEvent::ValueChanged);
}

} // namespace ui
