/*
 * Computes the shared geometry of the gesture screens from the current screen size and creates
 * their views from it. Nothing is stored and no view is added to a parent: the caller adds each
 * piece and so decides the stacking order. The grid comes before the message line, whose place is
 * derived from the grid's frame.
 */
#include "account/GestureLockLayout.h"

#include "platform/ui/DeviceProfile.h"

double GestureLockLayout::screenWidth() {
    return ui::DeviceProfile::current().screenBounds().width();
}

double GestureLockLayout::screenHeight() {
    return ui::DeviceProfile::current().screenBounds().height();
}

std::shared_ptr<ui::ImageView> GestureLockLayout::background(double height) {
    auto image = ui::make<ui::ImageView>(ui::Rect{0, 0, screenWidth(), height});
    image->setImage(ui::Image::named("手势背景"));
    return image;
}

std::shared_ptr<kits::GestureLockView> GestureLockLayout::grid(double top, kits::GestureLockView::Mode mode) {
    // The grid is a square with equal margins: a screen 320 wide gives a side of 240 and x = 40.
    double side = screenWidth() - kGridInset;
    return ui::make<kits::GestureLockView>(ui::Rect{(screenWidth() - side) / 2, top, side, side}, mode);
}

std::shared_ptr<kits::LockMessageLabel> GestureLockLayout::messageLabel(const ui::View& grid) {
    // A grid with its top at 150 puts the centre at 120 and the label's top at 113.
    double centre = grid.frame().y() - kMessageAboveGrid;
    return ui::make<kits::LockMessageLabel>(
        ui::Rect{0, centre - kMessageHeight / 2, screenWidth(), kMessageHeight});
}

std::shared_ptr<ui::Button> GestureLockLayout::button(const ui::Rect& frame, const std::string& title,
                                                      ui::TextAlignment alignment, int tag,
                                                      std::function<void(ui::Button&)> action) {
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, frame);
    button->setTitle(title);
    button->setTitleColor(ui::Color::whiteColor());
    button->titleLabel()->setFont(ui::Font::systemFont(14));
    button->titleLabel()->setTextAlignment(alignment);
    button->setTag(tag);
    // The closure takes over the action, and an empty one makes the tap do nothing. The cast holds
    // because the target is added to a ui::Button.
    button->addTarget(ui::ControlEvent::TouchUpInside, [action = std::move(action)](ui::Control& sender) {
        if (action) action(static_cast<ui::Button&>(sender));
    });
    return button;
}

ui::Rect GestureLockLayout::forgetButtonFrame(double bottom) {
    double width = screenWidth() / 2;
    // On a screen 320 wide with `bottom` at 568 the frame is x = 80, y = 508, width 160.
    return {(screenWidth() - width) / 2, bottom - kForgetButtonAboveBottom, width, kForgetButtonHeight};
}
