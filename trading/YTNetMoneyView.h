#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace ui {
class Button;
class Label;
} // namespace ui

// The bottom bar of the order forms: "实付款:", "¥", the amount due and an orange "下一步" button
// that runs the owner's action on touch-up.
class YTNetMoneyView : public ui::View {
public:
    YTNetMoneyView(const ui::Rect& frame, std::function<void()> nextAction);

    std::string_view className() const override { return "YTNetMoneyView"; }

    // The amount due, bare digits ("0" at start); the owner writes it.
    std::shared_ptr<ui::Label> netMoneyLabel;
    std::shared_ptr<ui::Button> nextButton;
};
