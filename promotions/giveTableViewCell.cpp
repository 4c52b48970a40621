/*
 * Fills one row for a sent packet and keeps its total clear of the chevron. The constructor builds
 * the views; setGiveDic and setWeightBeforeChevron store a value and ask for a layout, and
 * layoutSubviews then fills the views from both. The row does not decide by itself where its total
 * stands: weightReachesChevron is static and can be asked about records first, and the answer
 * comes back through setWeightBeforeChevron. That check and the label use the same frame, font and
 * text helpers, so what is measured is what is shown.
 */
#include "promotions/giveTableViewCell.h"

#include "core/AnswerFields.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

#include <algorithm>

namespace {

// Room left between the total and the chevron when the total has to move before it.
constexpr double kGiveChevronGap = 5;

double giveCellWidth() {
    return ui::DeviceProfile::current().screenBounds().width();
}
double giveCellWidthScale() {
    return giveCellWidth() / 375;
}
// Ends 45 points from the screen's right edge: it runs from 195 to 330 on a 375-point screen and
// from 140 to 275 on a 320-point one.
ui::Rect giveWeightFrame() {
    return {giveCellWidth() - 180, 15, 135, 35};
}
ui::Font giveWeightFont() {
    return ui::Font::systemFont(20 * giveCellWidthScale());
}
// Fixed in points on every screen, while the total's frame follows the right edge, so how far the
// two overlap depends on the screen width.
ui::Rect giveChevronFrame() {
    return {265, 35, 15, 30};
}
std::string giveWeightText(const nlohmann::json& record) {
    return AnswerFields::text(record, "red_envelope_weight_str") + "克";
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
    const ui::Color faint{0.65, 0.65, 0.65};
    _nameLable = shrinkingLabel({20, 15, 120, 35}, 20 * s);
    // Takes the size from giveWeightFont because weightReachesChevron measures with that font; a
    // size changed here alone would make the check disagree with the row.
    _weightLable = shrinkingLabel(giveWeightFrame(), giveWeightFont().pointSize());
    _weightLable->setTextAlignment(ui::TextAlignment::Right);
    _dataLable = shrinkingLabel({20, 50, 150, 35}, 16 * s);
    _dataLable->setTextColor(faint);
    _getLable = shrinkingLabel({170, 50, 50, 35}, 17 * s);
    _getLable->setTextColor(ui::Color{0.55, 0.55, 0.55});
    _getLable->layer().cornerRadius = 5;
    _getLable->setClipsToBounds(true);
    _countLable = shrinkingLabel({220, 50, 35, 35}, 17 * s);
    _countLable->setTextColor(faint);
    _countLable->setTextAlignment(ui::TextAlignment::Right);
    _imageView = ui::make<ui::ImageView>(giveChevronFrame());
    _imageView->setImage(ui::Image::named("kuozhan"));
    _noticeLable = shrinkingLabel({_nameLable->frame().maxX(), 20, 55, 18}, 14 * s);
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

void giveTableViewCell::setWeightBeforeChevron(bool beforeChevron) {
    // Kept apart from the record, so giving the row another record leaves the column choice as it
    // was.
    m_weightBeforeChevron = beforeChevron;
    setNeedsLayout();
}

void giveTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const nlohmann::json& record = m_giveDic;
    _nameLable->setText(AnswerFields::text(record, "red_envelope_type") == "2" ? "拼手气红包" : "普通红包");
    const ui::Size nameSize = ui::TextMeasurer::measure(_nameLable->text(), ui::Font::systemFont(20));
    _nameLable->setFrame({20, 15, nameSize.width, nameSize.height});
    _weightLable->setText(giveWeightText(record));
    placeWeight();
    _dataLable->setText(AnswerFields::text(record, "red_envelope_begintime"));
    // The fallbacks differ, -1 against -2, so a record that has neither number does not count as
    // fully taken.
    const long long taken = AnswerFields::integer(record, "get_redenvelope_num", -1);
    const long long count = AnswerFields::integer(record, "red_envelope_num", -2);
    _getLable->setText(taken == count ? "已领完" : "");
    _countLable->setText(AnswerFields::text(record, "get_redenvelope_num") + "/" +
                         AnswerFields::text(record, "red_envelope_num"));
    const bool expired = AnswerFields::text(record, "is_unable") == "2";
    // Must follow the setFrame of the name above, since the notice starts at the name's right
    // edge: the two kinds have names of different length.
    _noticeLable->setFrame({_nameLable->frame().maxX(), 20, 55, 18 * giveCellWidthScale()});
    _noticeLable->setText(expired ? "已过期" : "");
    _noticeLable->setAlpha(expired ? 1 : 0);
}

// The total stands right-aligned in its frame, which reaches past the chevron's left edge. Its text
// runs into the chevron when it is wider than the room right of the chevron: any total on a 320-point
// phone, a long one on a wider phone. The text shrinks to fit the frame's width at most.
bool giveTableViewCell::weightReachesChevron(const nlohmann::json& record) {
    const ui::Rect given = giveWeightFrame();
    const ui::Rect chevron = giveChevronFrame();
    const double text = std::min(
        ui::TextMeasurer::measure(giveWeightText(AnswerFields::asObject(record)), giveWeightFont()).width,
        given.width());
    // On a 375-point screen the text starts at 330 less its width, so it passes the chevron's
    // right edge at 280 once it is wider than 50. On 320 points the frame ends at 275, between 265
    // and 280, so both conditions hold for any width.
    return given.maxX() - text < chevron.maxX() && given.maxX() > chevron.minX();
}

// Before the chevron, the frame moves left to end a few points short of it; elsewhere it stays where
// it is given.
void giveTableViewCell::placeWeight() {
    const ui::Rect given = giveWeightFrame();
    // On 375 points the shift is 265 - 5 - 330 = -70 and on 320 points it is 265 - 5 - 275 = -15;
    // either way the frame then runs from 125 to 260.
    _weightLable->setFrame(m_weightBeforeChevron
                               ? given.offsetBy(giveChevronFrame().minX() - kGiveChevronGap - given.maxX(), 0)
                               : given);
}
