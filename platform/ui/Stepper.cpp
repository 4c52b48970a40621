/*
 * Takes just the origin of the frame it is given, as the size is fixed, and steps its value by
 * taps.
 */
#include "platform/ui/Stepper.h"

#include "platform/ui/Touch.h"

#include <algorithm>

namespace ui {

Stepper::Stepper(const Rect& frame) : Control({frame.origin, {94, 29}}) {}

void Stepper::setValue(double value) {
    m_value = std::clamp(value, minimumValue, maximumValue);
}

void Stepper::didTapInside(const Touch& touch) {
    double before = m_value;
    bool up = touch.locationIn(this).x >= bounds().width() / 2;
    setValue(m_value + (up ? stepValue : -stepValue));
    // Compared after clamping, so a tap at a limit sends nothing.
    if (m_value != before) sendActions(ControlEvent::ValueChanged);
}

} // namespace ui
