/*
 * Shows one navigation item at a time and rebuilds its views whenever the item reports a change.
 * Showing an item stores it with its back title and action, then refreshes: old item views leave,
 * new ones are added, and layout is requested. Layout places the side views first, because the
 * title's width depends on the room they leave. The item is held by raw pointer, so it must stay
 * alive until another item or null is shown.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/Button.h"

#include <algorithm>

namespace ui {

namespace {
double sideMargin(double barWidth) {
    return barWidth >= 414 ? 20 : 16;
}
} // namespace

NavigationBar::NavigationBar(const Rect& frame) : View(frame) {
    m_titleLabel = make<Label>();
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    addSubview(m_titleLabel);
    m_backButton = make<Button>(ButtonType::System);
    m_backButton->titleLabel()->setFont(Font::systemFont(17));
    m_backButton->addTarget(ControlEvent::TouchUpInside, [this] {
        if (m_backAction) {
            // Runs a copy, since the action may show another item and so replace the stored
            // function during the call.
            auto action = m_backAction;
            action();
        }
    });
    addSubview(m_backButton);
    setAutoresizingMask(FlexibleWidth);
}

void NavigationBar::setTitleTextAttributes(const Font& font, const Color& color) {
    titleFont = font;
    titleColor = color;
    setNeedsLayout();
}

void NavigationBar::showItem(NavigationItem* item, std::optional<std::string> backTitle,
                             std::function<void()> backAction) {
    // The outgoing item must stop calling this bar, or its later changes would still trigger a
    // refresh.
    if (m_item && m_item != item) m_item->setChangeHandler({});
    m_item = item;
    m_backTitle = std::move(backTitle);
    m_backAction = std::move(backAction);
    if (m_item) m_item->setChangeHandler([this] { refresh(); });
    refresh();
}

bool NavigationBar::hasDarkBackground() const {
    if (!barTintColor) return false;
    const Color& c = *barTintColor;
    // Weighted brightness for components from 0 to 1: pure red gives 0.299 and counts as dark,
    // pure green 0.587 and counts as light.
    return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue() < 0.5;
}

bool NavigationBar::showsBackButton() const {
    // The presence of a back title decides, not its text, so an empty title still shows the
    // button; a left item takes its place.
    return m_item && m_backTitle && !m_item->hidesBackButton() && !m_item->leftBarButtonItem();
}

std::string NavigationBar::displayedTitle() const {
    if (!m_item || m_item->titleView()) return {};
    return m_item->title();
}

void NavigationBar::removeItemViews() {
    for (auto& view : m_itemViews)
        if (view->superviewPointer() == this) view->removeFromSuperview();
    m_itemViews.clear();
}

void NavigationBar::refresh() {
    removeItemViews();
    if (m_item) {
        if (auto left = m_item->leftBarButtonItem())
            if (auto v = left->barView()) m_itemViews.push_back(v);
        if (auto right = m_item->rightBarButtonItem())
            if (auto v = right->barView()) m_itemViews.push_back(v);
        if (auto titleView = m_item->titleView()) m_itemViews.push_back(titleView);
        for (auto& v : m_itemViews)
            addSubview(v);
    }
    m_backButton->setTitle(m_backTitle.value_or(""));
    m_backButton->setHidden(!showsBackButton());
    setNeedsLayout();
}

void NavigationBar::place(const std::shared_ptr<View>& view, double x) {
    Rect f = view->frame();
    // Keeps the view's own size and centres it vertically: 30 high in a 44-point bar gives y = 7.
    view->setFrame({x, (bounds().height() - f.height()) / 2, f.width(), f.height()});
}

void NavigationBar::layoutSubviews() {
    double width = bounds().width();
    double margin = sideMargin(width);
    double leftEdge = margin, rightEdge = width - margin;
    if (!m_backButton->isHidden()) {
        // Must be sized before it is placed, as its right edge limits the title.
        m_backButton->sizeToFit();
        place(m_backButton, 8);
        leftEdge = m_backButton->frame().maxX();
    }
    if (m_item) {
        if (auto left = m_item->leftBarButtonItem())
            if (auto v = left->barView()) {
                place(v, margin);
                leftEdge = v->frame().maxX();
            }
        if (auto right = m_item->rightBarButtonItem())
            if (auto v = right->barView()) {
                place(v, width - margin - v->frame().width());
                rightEdge = v->frame().minX();
            }
        if (auto titleView = m_item->titleView()) {
            Rect f = titleView->frame();
            titleView->setFrame(
                {(width - f.width()) / 2, (bounds().height() - f.height()) / 2, f.width(), f.height()});
        }
    }
    // Font and colour are applied here, so values assigned directly to the public fields appear at
    // the next layout.
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setTextColor(titleColor);
    m_titleLabel->setText(displayedTitle());
    m_titleLabel->setHidden(displayedTitle().empty());
    // The title stays centred, so the tighter side counts twice: at width 320 with edges 70 and
    // 304, min(90, 144) gives 2 * 90 - 8 = 172. Overlapping sides give 0 rather than a negative
    // width.
    double room = std::max(0.0, 2 * std::min(width / 2 - leftEdge, rightEdge - width / 2) - 8);
    double titleWidth = std::min(m_titleLabel->sizeThatFits({}).width, room);
    m_titleLabel->setFrame({(width - titleWidth) / 2, 0, titleWidth, bounds().height()});
}

} // namespace ui
