/*
 * Keeps a day as seconds and shows it in a label; taps and code both go through setDate, which
 * applies the minimum and redraws.
 */
#include "platform/ui/DatePicker.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace ui {

DatePicker::DatePicker(const Rect& frame) : Control(frame) {
    m_label = make<Label>(Rect{0, 0, frame.width(), frame.height()});
    m_label->setTextAlignment(TextAlignment::Center);
    m_label->setFont(Font::systemFont(20));
    addSubview(m_label);
    showDate();
}

void DatePicker::setDate(double date) {
    // A minimumDate assigned later takes effect at the next call.
    m_date = minimumDate ? std::max(date, *minimumDate) : date;
    showDate();
}

void DatePicker::layoutSubviews() {
    Control::layoutSubviews();
    m_label->setFrame(bounds());
}

void DatePicker::didTapInside(const Touch& touch) {
    const bool forward = touch.locationIn(this).y < bounds().height() / 2;
    const double before = m_date;
    setDate(m_date + (forward ? kDay : -kDay));
    // Compared after clamping: a step back from the minimum changes nothing and sends nothing.
    if (m_date != before) sendActions(ControlEvent::ValueChanged);
}

void DatePicker::showDate() {
    m_label->setText(foundation::DateFormatter("yyyy-MM-dd").stringFromDate(m_date));
}

} // namespace ui
