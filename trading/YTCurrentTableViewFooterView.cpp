/*
 * Fills the footer once, at construction, with a centred picture and the session's yield text on
 * top.
 */
#include "trading/YTCurrentTableViewFooterView.h"

#include "core/UserInfo.h"
#include "trading/TradeCellViews.h"

#include "platform/ui/ImageView.h"

YTCurrentTableViewFooterView::YTCurrentTableViewFooterView(const ui::Rect& frame) : ui::View(frame) {
    const double width = TradeCellViews::screenWidth();
    // On a screen 320 wide the picture starts at (320 - 140) / 2 = 90.
    auto picture = ui::make<ui::ImageView>(ui::Rect{(width - 140) / 2, 20, 140, 90});
    picture->setImage(ui::Image::named("年化收益背景"));
    const std::string yield = UserInfo::shared().m_gold_active_profit.value_or("");
    picture->addSubview(TradeCellViews::label({10, 32, 100, 26}, yield, 25, ui::Color::redColor()));
    addSubview(picture);
}
