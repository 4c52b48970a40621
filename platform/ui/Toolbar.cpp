/*
 * Shows bar items as subviews and places them in a row. setItems swaps the item views and asks for
 * layout; layoutSubviews first adds up the fixed widths, then walks the items again to place them.
 */
#include "platform/ui/Toolbar.h"

namespace ui {

namespace {
constexpr double kMargin = 12;
constexpr double kGap = 8;
} // namespace

Toolbar::Toolbar(const Rect& frame) : View(frame) {}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
    // A view that has since moved to another parent is left there.
    for (auto& v : m_itemViews)
        if (v->superviewPointer() == this) v->removeFromSuperview();
    m_itemViews.clear();
    m_items = std::move(items);
    for (auto& item : m_items)
        if (auto v = item->barView()) {
            m_itemViews.push_back(v);
            addSubview(v);
        }
    setNeedsLayout();
}

void Toolbar::layoutSubviews() {
    // With a width of 320 and one flexible space between two 40-wide buttons, fixed is 24 + 2 * 48
    // = 120 and the space gets 200, so the second button starts at 260.
    double fixed = 2 * kMargin;
    int flexible = 0;
    for (auto& item : m_items) {
        if (item->kind() == BarButtonItem::Kind::FlexibleSpace)
            ++flexible;
        else if (item->kind() == BarButtonItem::Kind::FixedSpace)
            fixed += item->width();
        else if (auto v = item->barView())
            fixed += v->frame().width() + kGap;
    }
    // When the items are too wide, flexible spaces shrink to zero.
    double share = flexible > 0 ? std::max(0.0, bounds().width() - fixed) / flexible : 0;
    double x = kMargin;
    for (auto& item : m_items) {
        switch (item->kind()) {
        case BarButtonItem::Kind::FlexibleSpace:
            x += share;
            break;
        case BarButtonItem::Kind::FixedSpace:
            x += item->width();
            break;
        default:
            if (auto v = item->barView()) {
                Rect f = v->frame();
                v->setFrame({x, (bounds().height() - f.height()) / 2, f.width(), f.height()});
                x += f.width() + kGap;
            }
        }
    }
}

} // namespace ui
