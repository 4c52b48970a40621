#pragma once

#include "platform/ui/View.h"

#include <functional>

namespace ui {

// The root view of a container controller: its layout pass calls back into the controller, which
// places the bars and the shown child's view.
class ContainerView : public View {
public:
    explicit ContainerView(const Rect& frame, std::function<void()> layout)
        : View(frame), m_layout(std::move(layout)) {}

    std::string_view className() const override { return "ContainerView"; }
    void layoutSubviews() override {
        if (m_layout) m_layout();
    }

private:
    std::function<void()> m_layout;
};

} // namespace ui
