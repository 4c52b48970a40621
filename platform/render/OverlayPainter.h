#pragma once

#include "platform/render/Canvas.h"

#include "platform/kits/ProgressHUD.h"
#include "platform/kits/RefreshControl.h"

#include "platform/ui/AlertView.h"

namespace render {

class ViewPainter;

// Paints overlays: the progress overlay's dark box (activity wheel, error mark or other custom view,
// label and wrapping detail text — a toast is a text-only one), the lines between an alert's buttons
// (its dimming, box, texts, fields and buttons are its own views), and the activity wheel or arrow
// beside a pull-to-refresh control's text.
class OverlayPainter {
public:
    static void paint(const kits::ProgressHUD& hud, ViewPainter& painter);
    static void paint(const kits::ErrorMarkView& mark, Canvas& canvas);
    static void paintSeparators(const ui::AlertView& alert, Canvas& canvas);
    static void paint(const kits::RefreshControl& control, Canvas& canvas);
    // Where a refresh control's wheel or arrow stands: left of its text.
    static ui::Point refreshIndicatorCentre(const kits::RefreshControl& control);
    // True for a subview its parent paints itself (a progress overlay places its custom view).
    static bool paintedByParent(const ui::View& parent, const ui::View& subview);

    // The overlay's box in its own coordinates, with its parts' places.
    struct HudLayout {
        ui::Rect box;
        ui::Rect indicator;
        ui::Rect label;
        ui::Rect details;
    };
    static HudLayout layout(const kits::ProgressHUD& hud);

    static const ui::Color kBoxColor;
    static constexpr double kIndicatorSize = 37;
};

} // namespace render
