#include "promotions/giveTableViewCell.h"

#include "core/AnswerFields.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

namespace {

// The chevron at the row's right end; the total and the count end in one column before it.
constexpr double kGiveChevronWidth = 15;
constexpr double kGiveRightMargin = 15;
constexpr double kGiveChevronGap = 10;

double giveCellWidthScale() {
    return ui::DeviceProfile::current().screenBounds().width() / 375;
}

std::shared_ptr<ui::Label> shrinkingLabel(const ui::Rect& frame, double size) {
    auto label = ui::make<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(size));
    label->setAdjustsFontSizeToFitWidth(true);
    return label;
}

} // namespace

giveTableViewCell::giveTableViewCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(ui::Color::gray());
    _initViews();
}

void giveTableViewCell::_initViews() {
    const double s = giveCellWidthScale();
    const double width = ui::DeviceProfile::current().screenBounds().width();
    const double chevronX = width - kGiveRightMargin - kGiveChevronWidth;
    const double columnEnd = chevronX - kGiveChevronGap;
    const ui::Color faint{0.65, 0.65, 0.65};
    _nameLable = shrinkingLabel({20, 15, 120, 35}, 20 * s);
    _weightLable = shrinkingLabel({columnEnd - 135, 15, 135, 35}, 20 * s);
    _weightLable->setTextAlignment(ui::TextAlignment::Right);
    _dataLable = shrinkingLabel({20, 50, 150, 35}, 16 * s);
    _dataLable->setTextColor(faint);
    _countLable = shrinkingLabel({columnEnd - 50, 50, 50, 35}, 17 * s);
    _countLable->setTextColor(faint);
    _countLable->setTextAlignment(ui::TextAlignment::Right);
    _getLable = shrinkingLabel({_countLable->frame().minX() - 55, 50, 50, 35}, 17 * s);
    _getLable->setTextColor(ui::Color{0.55, 0.55, 0.55});
    _getLable->layer().cornerRadius = 5;
    _getLable->setClipsToBounds(true);
    _imageView = ui::make<ui::ImageView>(ui::Rect{chevronX, 35, kGiveChevronWidth, 30});
    _imageView->setImage(ui::Image::named("kuozhan"));
    _noticeLable = shrinkingLabel({0, 20, 55, 18}, 14 * s);
    _noticeLable->setTextColor(ui::Color::whiteColor());
    _noticeLable->setTextAlignment(ui::TextAlignment::Center);
    _noticeLable->layer().cornerRadius = 3;
    _noticeLable->setBackgroundColor(ui::Color{1.0, 0.73, 0.18});
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{
             _nameLable, _weightLable, _dataLable, _getLable, _countLable, _imageView, _noticeLable})
        contentView()->addSubview(view);
}

void giveTableViewCell::setGiveDic(const nlohmann::json& record) {
    m_giveDic = AnswerFields::asObject(record);
    setNeedsLayout();
}

void giveTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const nlohmann::json& record = m_giveDic;
    _nameLable->setText(AnswerFields::text(record, "red_envelope_type") == "2" ? "拼手气红包" : "普通红包");
    const ui::Size nameSize = ui::TextMeasurer::measure(_nameLable->text(), ui::Font::systemFont(20));
    _nameLable->setFrame({20, 15, nameSize.width, nameSize.height});
    _weightLable->setText(AnswerFields::text(record, "red_envelope_weight_str") + "克");
    _dataLable->setText(AnswerFields::text(record, "red_envelope_begintime"));
    const long long taken = AnswerFields::integer(record, "get_redenvelope_num", -1);
    const long long count = AnswerFields::integer(record, "red_envelope_num", -2);
    _getLable->setText(taken == count ? "已领完" : "");
    _countLable->setText(AnswerFields::text(record, "get_redenvelope_num") + "/" +
                         AnswerFields::text(record, "red_envelope_num"));
    const bool expired = AnswerFields::text(record, "is_unable") == "2";
    _noticeLable->setFrame({_nameLable->frame().maxX(), 20, 55, 18 * giveCellWidthScale()});
    _noticeLable->setText(expired ? "已过期" : "");
    _noticeLable->setAlpha(expired ? 1 : 0);
}
