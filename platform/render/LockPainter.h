#pragma once

#include "platform/render/Canvas.h"

#include "platform/kits/GestureLockView.h"
#include "platform/kits/HighlightLabel.h"

namespace render {

// Paints the gesture-pattern lock: nine rings, the drawn nodes filled and joined in drawing order
// (in the warning colour while the lock shows an error), its small preview, and the moving-highlight
// label's band of highlight colour.
class LockPainter {
public:
    static void paint(const kits::GestureLockView& lock, Canvas& canvas);
    static void paint(const kits::LockPreviewView& preview, Canvas& canvas);
    static void paint(const kits::HighlightLabel& label, Canvas& canvas);

    static const ui::Color kRingColor;
    static const ui::Color kSelectedColor;
    static const ui::Color kErrorColor;
};

} // namespace render
