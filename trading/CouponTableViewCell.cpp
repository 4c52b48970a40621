/*
 * Draws a fixed sample coupon from pictures and labels. The constructor passes the cell's own
 * content view to the static addSampleViews, which keeps no state and accepts any view, so the
 * same layout can be placed outside a cell. The sample state selects the card picture, the stamp
 * and the text colours.
 */
#include "trading/CouponTableViewCell.h"

#include "trading/TradeCellViews.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

const ui::Color kCouponRed{0.99, 0, 0};
const ui::Color kNoteGrey = ui::Color::white(0.65);
const ui::Color kExpiredGrey = ui::Color::white(0.75);

std::shared_ptr<ui::ImageView> picture(const ui::Rect& frame, const char* name) {
    auto view = ui::make<ui::ImageView>(frame);
    view->setImage(ui::Image::named(name));
    return view;
}

// "10.0" with its first two characters in bold 26 points.
ui::AttributedString amountText() {
    ui::AttributedString text("10.0");
    text.addFont({0, 2}, ui::Font::boldSystemFont(26));
    return text;
}

} // namespace

CouponTableViewCell::CouponTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(ui::Color::lightGray());
    _initWithSubViews();
}

void CouponTableViewCell::_initWithSubViews() {
    addSampleViews(*contentView(), Sample::Unused, false);
}

void CouponTableViewCell::addSampleViews(ui::View& content, Sample sample, bool tagged) {
    const double width = ui::DeviceProfile::current().screenSize.width;
    const bool expired = sample == Sample::Expired;
    const ui::Rect card{8, 0, width - 16, 100};
    auto background = picture(card, expired ? "dmv_bg_yiguoqiImage" : "dmv_youhuiquanImage");
    if (tagged) background->setTag(1000);
    content.addSubview(background);
    // An unused coupon has no stamp, and with tags on, 1001 is then left out while the labels
    // still start at 1002. The stamp shares the card's frame and must be added after the
    // background to lie over it.
    if (sample != Sample::Unused) {
        auto stamp = picture(card, expired ? "dmv_yiguoqiImage" : "dmv_yishiyongImage");
        if (tagged) stamp->setTag(1001);
        content.addSubview(stamp);
    }
    content.addSubview(picture({100, 15, 1.5, 70}, "dmv_xuxianImage"));

    // Only the expired state turns the amount, condition and name grey. A used coupon keeps the
    // colours of an unused one and differs from it by its stamp.
    const ui::Color emphasis = expired ? kExpiredGrey : kCouponRed;
    auto amount = ui::make<ui::Label>(ui::Rect{0, 20, 100, 40});
    amount->setAttributedText(amountText());
    amount->setTextAlignment(ui::TextAlignment::Center);
    amount->setTextColor(emphasis);
    auto condition = TradeCellViews::label({0, 60, 100, 20}, "满100减10元", 13,
                                           expired ? kExpiredGrey : ui::Color::black());
    condition->setTextAlignment(ui::TextAlignment::Center);
    // Texts start 10 right of the divider, at 111.5. On a screen 375 wide they are 239 wide and
    // end at 350.5, inside the card's right edge at 367.
    const double textLeft = 100 + 1.5 + 10;
    auto name = TradeCellViews::label({textLeft, 10, width - 136, 30}, "提金券", 20,
                                      expired ? kExpiredGrey : ui::Color::black());
    auto note = TradeCellViews::label({textLeft, 45, width - 136, 20}, "适用于所有产品，对首次买金用户有效",
                                      13, kNoteGrey);
    auto validity =
        TradeCellViews::label({textLeft, 70, width - 136, 20}, "2016-05-05至2016-06-05", 13, kNoteGrey);
    // Tags follow the order of the list below: amount 1002, condition 1003, name 1004, note 1005,
    // validity 1006. Reordering the list would change which label a tag finds.
    int tag = 1002;
    for (const auto& label : {amount, condition, name, note, validity}) {
        if (tagged) label->setTag(tag++);
        content.addSubview(label);
    }
}
