/*
 * Assembles the bar once, in the constructor, and keeps the amount label and the button in public
 * members for the owner to use later. A file-local helper makes the text labels.
 */
#include "trading/YTNetMoneyView.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"

namespace {

std::shared_ptr<ui::Label> netMoneyViewLabel(const ui::Rect& frame, const std::string& text, double size,
                                             const ui::Color& color) {
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(color);
    return label;
}

} // namespace

YTNetMoneyView::YTNetMoneyView(const ui::Rect& frame, std::function<void()> nextAction) : ui::View(frame) {
    // The layout follows the application frame's width, not the `frame` argument, so it fits a bar
    // that spans the full width.
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    const ui::Color orange{0.95, 0.58, 0.2};
    addSubview(netMoneyViewLabel({20, 10, 70, 30}, "实付款:", 20, ui::Color::black()));
    auto currency = netMoneyViewLabel({90, 10, 15, 30}, "¥", 18, orange);
    currency->setTextAlignment(ui::TextAlignment::Right);
    addSubview(currency);
    // At width 320 the amount runs from 110 to 240, where the button begins.
    netMoneyLabel = netMoneyViewLabel({110, 10, width - 190, 30}, "0", 18, orange);
    addSubview(netMoneyLabel);

    nextButton = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{width - 80, 0, 80, 50});
    nextButton->setTitle("下一步");
    nextButton->setTitleColor(ui::Color::whiteColor());
    nextButton->setBackgroundColor(ui::Color{0.95, 0.58, 0.21});
    nextButton->addTarget(ui::ControlEvent::TouchUpInside, std::move(nextAction));
    addSubview(nextButton);
}
