#pragma once

#include "platform/ui/Control.h"

#include <memory>
#include <optional>

namespace ui {

class Label;

// A day picker: it shows the chosen day ("yyyy-MM-dd", device time zone) between a step back and a
// step forward; a tap on the upper half moves one day on, on the lower half one day back, never before
// the minimum day. A user's change sends ValueChanged; setting the date in code sends nothing.
class DatePicker : public Control {
public:
    static constexpr double kDay = 86400;

    explicit DatePicker(const Rect& frame = {});

    std::string_view className() const override { return "DatePicker"; }

    // Seconds since the epoch.
    double date() const { return m_date; }
    void setDate(double date);
    std::optional<double> minimumDate;

    void layoutSubviews() override;

protected:
    void didTapInside(const Touch& touch) override;

private:
    void showDate();

    double m_date = 0;
    std::shared_ptr<Label> m_label;
};

} // namespace ui
