/*
 * Builds the views of a coupon row once and then only changes their texts. The constructor adds
 * the ticket picture first, so the icon and the four labels lie over it, and creates the labels
 * empty. show() works on those same labels, which lets a table reuse the row for another coupon
 * without rebuilding it.
 */
#include "trading/CouponCell.h"

#include "trading/CouponModel.h"
#include "trading/TradeCellViews.h"

#include "platform/ui/ImageView.h"

namespace {

constexpr double kTicketInset = 10;
constexpr double kValueWidth = 100;

} // namespace

CouponCell::CouponCell() : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    const double width = TradeCellViews::screenWidth();
    setBackgroundColor(ui::Color::clear());
    bgImg = ui::make<ui::ImageView>(ui::Rect{kTicketInset, 8, width - 2 * kTicketInset, kHeight - 16});
    bgImg->setImage(ui::Image::named("coupon_bg"));
    contentView()->addSubview(bgImg);
    image = ui::make<ui::ImageView>(ui::Rect{kTicketInset + 12, 20, 24, 24});
    image->setImage(ui::Image::named("coupon_icon"));
    contentView()->addSubview(image);

    const ui::Color orange{0.95, 0.43, 0.04};
    money = TradeCellViews::label({kTicketInset + 8, 45, kValueWidth, 30}, "", 22, orange);
    money->setAdjustsFontSizeToFitWidth(true);
    contentView()->addSubview(money);
    // The text column starts at 10 + 100 + 20 = 130. On a screen 375 wide it is 375 - 130 - 20 =
    // 225 wide and so ends at 355, one inset inside the ticket's right edge at 365.
    const double textX = kTicketInset + kValueWidth + 20;
    const double textWidth = width - textX - 2 * kTicketInset;
    name = TradeCellViews::label({textX, 18, textWidth, 22}, "", 16, ui::Color{0.12, 0.12, 0.12});
    contentView()->addSubview(name);
    condition = TradeCellViews::label({textX, 44, textWidth, 18}, "", 13, ui::Color::darkGray());
    contentView()->addSubview(condition);
    time = TradeCellViews::label({textX, 66, textWidth, 18}, "", 12, ui::Color::gray());
    contentView()->addSubview(time);
}

void CouponCell::show(const CouponModel& coupon) {
    // A reused row starts from the empty texts a new one has.
    money->setText("");
    condition->setText("");
    // The condition depends on the face value: a type that yields none shows no condition either,
    // even if content is set.
    if (auto face = coupon.faceValueText()) {
        condition->setText(coupon.content.value_or(""));
        money->setText(*face);
    }
    name->setText(coupon.name.value_or(""));
    time->setText(coupon.time.value_or(""));
}
