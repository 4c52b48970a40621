#pragma once

#include "platform/ui/Control.h"

namespace ui {

// An on/off switch of the platform's fixed size. A user's tap toggles it and sends ValueChanged,
// then TouchUpInside; setting the value in code sends nothing.
class Switch : public Control {
public:
    static constexpr double kWidth = 51;
    static constexpr double kHeight = 31;

    explicit Switch(const Rect& frame = {});

    std::string_view className() const override { return "Switch"; }

    bool isOn() const { return m_on; }
    void setOn(bool on, bool animated = false);
    std::optional<Color> onTintColor;
    std::optional<Color> thumbTintColor;

    void setFrame(const Rect& frame) override;

protected:
    void didTapInside(const Touch& touch) override;

private:
    bool m_on = false;
};

} // namespace ui
