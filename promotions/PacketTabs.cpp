/*
 * Lays out two half-width tab buttons with an indicator below them and moves the selection between
 * them. A press just reports its page through the callback; the owner has to call select to change
 * colours, indicator and pager. The owner also sets scrollView, and both select and restingPage
 * accept that it is still null.
 */
#include "promotions/PacketTabs.h"

#include "platform/ui/Animation.h"
#include "platform/ui/DeviceProfile.h"

#include <cmath>

ui::Color PacketTabs::red() {
    return ui::Color{0.98, 0.15, 0.12};
}

PacketTabs::PacketTabs(ui::View& host, const std::string& first, const std::string& second,
                       double indicatorHeight, std::function<void(int page)> pressed)
    : m_width(ui::DeviceProfile::current().screenBounds().width()) {
    const std::string titles[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        auto button =
            ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{i * m_width / 2, 0, m_width / 2, 50});
        button->setBackgroundColor(ui::Color::whiteColor());
        button->setTag(kFirstTag + i);
        button->setTitle(titles[i]);
        button->setTitleColor(i == 0 ? red() : ui::Color::black());
        // Captures the callback by copy because the parameter ends with the constructor while the
        // button lives on.
        button->addTarget(ui::ControlEvent::TouchUpInside, [pressed, i] { pressed(i); });
        host.addSubview(button);
        buttons.push_back(button);
    }
    redView = ui::make<ui::View>(ui::Rect{20, 50, m_width / 2 - 40, indicatorHeight});
    redView->setBackgroundColor(red());
    host.addSubview(redView);
}

void PacketTabs::select(int page, bool scroll) {
    for (const auto& button : buttons)
        button->setTitleColor(button->tag() == kFirstTag + page ? red() : ui::Color::black());
    auto indicator = redView;
    auto pager = scrollView;
    const double width = m_width;
    // Captures copies and not this, so the animation block does not depend on the PacketTabs
    // object.
    ui::Animation::animate(kSwitchSeconds, [indicator, pager, page, width, scroll] {
        const double indicatorWidth = width / 2 - 40;
        // Each page is half the screen wide with 20 free at both sides: on 375 the indicator is
        // 147.5 wide and stands at 20 for page 0 and at 207.5 for page 1.
        indicator->setFrame({(indicatorWidth + 40) * page + 20, 50, indicatorWidth, 3});
        if (scroll && pager) pager->setContentOffset({page * width, 0});
    });
}

int PacketTabs::restingPage() const {
    // Pages must be as wide as the screen for this to hold: on 375 an offset of 374 is still page
    // 0 and 375 is page 1.
    return scrollView ? static_cast<int>(std::floor(scrollView->contentOffset().x / m_width)) : 0;
}
