/*
 * Puts the title and the image at fixed places after the base layout, whose own positions these
 * frames replace; the image ends 15 points from the right screen edge.
 */
#include "delivery/QVButton.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<QVButton> QVButton::shareQVButton() {
    return ui::make<QVButton>();
}

void QVButton::layoutSubviews() {
    ui::Button::layoutSubviews();
    const double width = ui::DeviceProfile::current().screenBounds().width();
    titleLabel()->setFrame({15, 15, 100, 14});
    imageView()->setFrame({width - 35, 12, 20, 20});
}
