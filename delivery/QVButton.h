#pragma once

#include "platform/ui/Button.h"

#include <memory>

// The full-width row button of the older order form's delivery choices: the title at the left and a
// 20-point mark at the right edge.
class QVButton : public ui::Button {
public:
    static std::shared_ptr<QVButton> shareQVButton();

    std::string_view className() const override { return "QVButton"; }

    void layoutSubviews() override;
};
