#pragma once

#include "platform/ui/Label.h"

namespace kits {

// The one-line message above the gesture grid: a normal message, a warning, or a warning with a
// shake (a short sideways position animation of its layer).
class LockMessageLabel : public ui::Label {
public:
    enum class State { Normal, Warning, WarningWithShake };

    explicit LockMessageLabel(const ui::Rect& frame = {});

    std::string_view className() const override { return "LockMessageLabel"; }

    void showNormal(const std::string& message);
    void showWarning(const std::string& message);
    void showWarningWithShake(const std::string& message);
    State state() const { return m_state; }

    ui::Color normalColor = ui::Color::whiteColor();
    ui::Color warningColor = ui::Color::rgb(254, 82, 92);

private:
    State m_state = State::Normal;
};

} // namespace kits
