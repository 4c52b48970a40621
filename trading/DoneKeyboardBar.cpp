/*
 * Builds a screen-wide, 40-point-high toolbar whose one button forwards its tap to the caller's
 * callback.
 */
#include "trading/DoneKeyboardBar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Toolbar.h"

std::shared_ptr<ui::Toolbar> DoneKeyboardBar::make(std::function<void()> done) {
    auto bar = ui::make<ui::Toolbar>(ui::Rect{0, 0, ui::DeviceProfile::current().screenSize.width, 40});
    bar->barStyle = ui::BarStyle::Black;
    bar->translucent = true;
    auto button =
        ui::BarButtonItem::withTitle("完成", ui::BarButtonItem::Style::Done, [done = std::move(done)] {
            // Calling an empty std::function would throw, so a bar made without a callback ignores
            // the tap.
            if (done) done();
        });
    bar->setItems({ui::BarButtonItem::flexibleSpace(), button});
    return bar;
}
