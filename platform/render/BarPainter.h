#pragma once

#include "platform/render/Canvas.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/Toolbar.h"

namespace render {

// Paints bars: the navigation bar's background (reaching up under the status bar) and bottom
// hairline, the tab bar's background and its items (image, or the selected image, title, badge, in the
// selected or unselected tint), and toolbars. Titles and bar buttons are subviews.
class BarPainter {
public:
    static void paint(const ui::NavigationBar& bar, Canvas& canvas);
    static void paint(const ui::TabBar& bar, Canvas& canvas);
    static void paint(const ui::TabBarButton& button, Canvas& canvas);
    static void paint(const ui::Toolbar& bar, Canvas& canvas);

    static constexpr double kTabImageTop = 5;
    static constexpr double kTabTitleBottom = 3;
    static const ui::Color kBarColor;
    static const ui::Color kUnselectedTabColor;
};

} // namespace render
