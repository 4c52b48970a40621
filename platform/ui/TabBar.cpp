/*
 * Keeps one button per item and divides the bar's width evenly among them. A tap just reports its
 * index to the handler; the selection changes when the owner sets it, and the buttons show it at
 * the next layout.
 */
#include "platform/ui/TabBar.h"

namespace ui {

TabBar::TabBar(const Rect& frame) : View(frame) {
    setAutoresizingMask(FlexibleWidth | FlexibleTopMargin);
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
    for (auto& b : m_buttons)
        b->removeFromSuperview();
    m_buttons.clear();
    m_items = std::move(items);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        auto button = make<TabBarButton>(m_items[i], static_cast<int>(i));
        button->addTarget(ControlEvent::TouchUpInside, [this, i] {
            if (m_onSelect) m_onSelect(static_cast<int>(i));
        });
        m_buttons.push_back(button);
        addSubview(button);
    }
    setNeedsLayout();
}

void TabBar::layoutSubviews() {
    if (m_buttons.empty()) return;
    // Three items in a bar 375 wide get 125 each, at 0, 125 and 250.
    double width = bounds().width() / static_cast<double>(m_buttons.size());
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setFrame({width * static_cast<double>(i), 0, width, bounds().height()});
        m_buttons[i]->setSelected(static_cast<int>(i) == m_selected);
    }
}

} // namespace ui
