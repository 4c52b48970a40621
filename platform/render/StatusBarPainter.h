#pragma once

#include "platform/render/Canvas.h"

#include "platform/ui/ViewController.h"

namespace render {

// Paints the status bar over the top of the screen: signal and carrier, the network-activity
// indicator while the application shows it, the time, and the battery.
class StatusBarPainter {
public:
    // `time` is shown as given ("10:00"); `width` and `height` in points; the text is black, or
    // white for a screen asking for light content.
    static void paint(Canvas& canvas, double width, double height, const std::string& time,
                      bool networkActivity, ui::StatusBarStyle style = ui::StatusBarStyle::Default);
};

} // namespace render
