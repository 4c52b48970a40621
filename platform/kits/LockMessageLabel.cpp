/*
 * Sets a label's text, colour and state together, and for the strongest warning adds a brief
 * shake.
 */
#include "platform/kits/LockMessageLabel.h"

#include "platform/ui/BasicAnimation.h"

namespace kits {

LockMessageLabel::LockMessageLabel(const ui::Rect& frame) : ui::Label(frame) {
    setTextAlignment(ui::TextAlignment::Center);
    setFont(ui::Font::systemFont(14));
    setTextColor(normalColor);
}

void LockMessageLabel::showNormal(const std::string& message) {
    m_state = State::Normal;
    setText(message);
    setTextColor(normalColor);
}

void LockMessageLabel::showWarning(const std::string& message) {
    m_state = State::Warning;
    setText(message);
    setTextColor(warningColor);
}

void LockMessageLabel::showWarningWithShake(const std::string& message) {
    showWarning(message);
    // Set after showWarning, which leaves the state at Warning.
    m_state = State::WarningWithShake;
    auto shake = std::make_shared<ui::BasicAnimation>("position");
    // Five points to each side of the centre: at x = 160 it swings between 155 and 165, and y
    // stays put.
    shake->fromValue = {center().x - 5, center().y};
    shake->toValue = {center().x + 5, center().y};
    shake->duration = 0.05;
    shake->autoreverses = true;
    shake->repeatCount = 2;
    layer().addAnimation(shake, "shake");
}

} // namespace kits
