/*
 * Wraps a button in a holder view to make a custom bar item. The caller's action is moved into the
 * button, so whatever it captures must stay valid for as long as the button can be pressed.
 */
#include "account/OrangeBarButton.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"

std::shared_ptr<ui::BarButtonItem> OrangeBarButton::make(const std::string& title,
                                                         std::function<void()> action) {
    auto holder = ui::make<ui::View>(ui::Rect{0, 0, 90, 30});
    holder->setBackgroundColor(ui::Color::clear());
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, 0, 90, 30});
    button->setTitle(title);
    button->setTitleColor(ui::Color::rgb(234, 110, 9));
    button->addTarget(ui::ControlEvent::TouchUpInside, std::move(action));
    holder->addSubview(button);
    return ui::BarButtonItem::withCustomView(holder);
}
