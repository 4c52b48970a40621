#pragma once

#include "platform/ui/Label.h"

#include <optional>

namespace kits {

// A label with a band of highlight colour that sweeps across its text while started. Headlessly the
// sweep is a state the renderer shows.
class HighlightLabel : public ui::Label {
public:
    using ui::Label::Label;

    std::string_view className() const override { return "HighlightLabel"; }

    std::optional<ui::Color> highlightColor;
    void startHighlight() { m_moving = true; }
    void stopHighlight() { m_moving = false; }
    bool isHighlightMoving() const { return m_moving; }

private:
    bool m_moving = false;
};

} // namespace kits
