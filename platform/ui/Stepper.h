#pragma once

#include "platform/ui/Control.h"

namespace ui {

// A minus and plus pair: a tap on the left half steps down, on the right half up, within the limits;
// a change sends ValueChanged.
class Stepper : public Control {
public:
    explicit Stepper(const Rect& frame = {});

    std::string_view className() const override { return "Stepper"; }

    double value() const { return m_value; }
    void setValue(double value);
    double minimumValue = 0;
    double maximumValue = 100;
    double stepValue = 1;

protected:
    void didTapInside(const Touch& touch) override;

private:
    double m_value = 0;
};

} // namespace ui
