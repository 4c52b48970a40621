#pragma once

#include "platform/ui/View.h"

namespace ui {

// The look of a blur effect.
enum class BlurEffectStyle { ExtraLight, Light, Dark };

// A layer that blurs what lies under it (the dimming layer of popups and share sheets). It holds its
// style only; the renderer paints it as a softened copy of the content below, tinted by the style.
class VisualEffectView : public View {
public:
    explicit VisualEffectView(BlurEffectStyle style = BlurEffectStyle::Dark, const Rect& frame = {})
        : View(frame), m_style(style) {}

    std::string_view className() const override { return "VisualEffectView"; }

    BlurEffectStyle style() const { return m_style; }
    void setStyle(BlurEffectStyle style) { m_style = style; }

private:
    BlurEffectStyle m_style;
};

} // namespace ui
