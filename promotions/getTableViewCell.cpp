/*
 * Fills one row of a list from a JSON record. The constructor builds four labels once and adds
 * them to the content view. After that, setTranticDic stores a record and asks for a layout, and
 * layoutSubviews turns the stored record into texts and frames. A reused row therefore changes
 * what it shows by being given another record, not by rebuilding its labels.
 */
#include "promotions/getTableViewCell.h"

#include "core/AnswerFields.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

namespace {

// Gives 1 on a screen 375 points wide; 414 points give 1.104, so a 20-point font becomes about
// 22.1.
double getCellWidthScale() {
    return ui::DeviceProfile::current().screenBounds().width() / 375;
}

} // namespace

getTableViewCell::getTableViewCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(ui::Color::gray());
    _initViews();
}

void getTableViewCell::_initViews() {
    const double s = getCellWidthScale();
    m_phoneLable = ui::make<ui::Label>();
    m_phoneLable->setFont(ui::Font::systemFont(20 * s));
    m_phoneLable->setAdjustsFontSizeToFitWidth(true);
    m_weightLable = ui::make<ui::Label>();
    m_weightLable->setFont(ui::Font::systemFont(20 * s));
    m_weightLable->setTextAlignment(ui::TextAlignment::Right);
    m_dataLable = ui::make<ui::Label>();
    m_dataLable->setFont(ui::Font::systemFont(17 * s));
    m_dataLable->setTextColor(ui::Color{0.65, 0.65, 0.65});
    m_dataLable->setAdjustsFontSizeToFitWidth(true);
    m_noticeLable = ui::make<ui::Label>();
    m_noticeLable->setFont(ui::Font::systemFont(14 * s));
    m_noticeLable->setTextColor(ui::Color::whiteColor());
    m_noticeLable->setTextAlignment(ui::TextAlignment::Center);
    m_noticeLable->layer().cornerRadius = 5;
    m_noticeLable->setBackgroundColor(ui::Color{1.0, 0.73, 0.18});
    m_noticeLable->setAdjustsFontSizeToFitWidth(true);
    for (const auto& label : {m_phoneLable, m_weightLable, m_dataLable, m_noticeLable})
        contentView()->addSubview(label);
}

void getTableViewCell::setTranticDic(const nlohmann::json& record) {
    m_TranticDic = AnswerFields::asObject(record);
    // The texts are set in layoutSubviews, so without this call a new record would stay unseen
    // until something else caused a layout.
    setNeedsLayout();
}

void getTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const double width = ui::DeviceProfile::current().screenBounds().width();
    m_phoneLable->setText(AnswerFields::text(m_TranticDic, "user_phone"));
    const ui::Size phoneSize = ui::TextMeasurer::measure(m_phoneLable->text(), ui::Font::systemFont(20));
    // The frame is as wide as the measured number, so the notice, which starts at its right edge,
    // moves with the number's length.
    m_phoneLable->setFrame({20, 15, phoneSize.width, phoneSize.height});
    m_weightLable->setFrame({width - 145, 15, 135, 35});
    m_weightLable->setText(AnswerFields::text(m_TranticDic, "get_redenvelope_weight_str") + "克");
    m_dataLable->setFrame({20, 50, 200, 35});
    m_dataLable->setText(AnswerFields::text(m_TranticDic, "get_redenvelope_time"));
    const bool expired = AnswerFields::text(m_TranticDic, "open_redenvelope_status") == "2";
    m_noticeLable->setFrame({m_phoneLable->frame().maxX(), 20, 55, 18});
    m_noticeLable->setText(expired ? "已过期" : "");
    // Text and alpha are set in both cases, so a reused row drops the notice of the record it
    // showed before.
    m_noticeLable->setAlpha(expired ? 1 : 0);
}
