/*
 * Collects a bank card number and sends it off with an order prepared by the caller. viewDidLoad
 * builds a two-section table: the stored name and ID number, masked, then the one card cell, whose
 * text field is kept in bankCardNumTextField. Each edit passes the digit and length check before
 * the field takes it. The footer button copies the field's text into dataDic and hands that to
 * OrderRegistration, so dataDic must be filled before the button is pressed. An earlier card in
 * UserInfo adds a header note and changes the field's placeholder.
 */
#include "trading/YTBankCardNumViewController.h"

#include "account/NoteLabel.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "trading/DoneKeyboardBar.h"
#include "trading/OrderRegistration.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/Toolbar.h"

#include <algorithm>

namespace {

const ui::Color kBankCardNumOrange{0.95, 0.5, 0.17};
constexpr const char* kNotes =
    "提示:\n1.请使用您实名认证本人的借记卡进行交易，如果持卡人姓名和借记卡开户人姓名不符，"
    "将交易失败.\n2.交易成功后，系统将绑定此银行卡.\n3.绑卡成功后，请到“我”>“安全中心”"
    "查看绑卡信息.";

// A stored value that is not a string, null included, reads as empty, and the masking functions
// return an empty text unchanged.
std::string storedText(const std::string& key) {
    nlohmann::json value = UntitlyFile::objectForKey(key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

std::string oldCard() {
    return UserInfo::shared().old_bank_card.value_or("");
}

// True for an empty text, which lets the user clear the field. The test is on ASCII bytes, so
// full-width digits fail it.
bool isDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string YTBankCardNumViewController::maskedName(const std::string& name) {
    const std::size_t length = ui::TextRange::utf16Length(name);
    if (length == 0) return name;
    // Lengths are in UTF-16 units, as TextRange counts them. A name of three units has its first
    // two replaced by "**"; a name of one unit has an empty range, so the stars are put in front
    // of it.
    return ui::TextRange{0, length - 1}.replace(name, "**");
}

std::string YTBankCardNumViewController::maskedIdNumber(const std::string& idNumber) {
    const std::size_t length = ui::TextRange::utf16Length(idNumber);
    if (length == 0) return idNumber;
    // Short numbers keep what they have around the stars rather than failing.
    const std::size_t start = std::min<std::size_t>(3, length);
    // The guard keeps the unsigned subtraction from wrapping. An 18-character number has 13
    // covered from index 3, leaving the first 3 and the last 2; with 4 characters nothing is
    // covered and the stars go in between the third and the fourth.
    const std::size_t covered = length > 5 ? length - 5 : 0;
    return ui::TextRange{start, covered}.replace(idNumber, "*************");
}

void YTBankCardNumViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("绑定银行卡");
    const ui::Rect frame = view()->frame();
    tableView = ui::make<ui::TableView>(ui::Rect{0, 0, frame.width(), frame.height() - 64},
                                        ui::TableViewStyle::Grouped);
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->separatorStyle = ui::TableViewSeparatorStyle::SingleLine;
    // The header appears only when an earlier card is on record, since its text quotes that card's
    // ending.
    if (!oldCard().empty()) tableView->setTableHeaderView(makeHeader(oldCard()));
    tableView->setTableFooterView(makeFooter());
    // Called for its side effect: it creates bankCardNumTextField now, so the keyboard bar and
    // editing handlers don't depend on the table having shown the row.
    cardCell();
    auto me = std::static_pointer_cast<YTBankCardNumViewController>(self());
    tableView->setDataSource(me);
    tableView->setDelegate(me);
    view()->addSubview(tableView);
}

std::shared_ptr<ui::View> YTBankCardNumViewController::makeHeader(const std::string& card) const {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    const std::string telephone = foundation::Environment::current().settings->serviceTelephone;
    const std::string text = "您曾经使用过尾号为" + card +
                             "的银行卡进行过买金交易，现在系统升级需要您重新输入银行卡号进行系统绑定。\n"
                             "如有疑问，请拨打客服电话 " +
                             telephone + "。";
    auto note = NoteLabel::make({38, 10}, width - 53, 12, kBankCardNumOrange, text);
    // The note is made first because its height follows from its text; the extra 20 is 10 above
    // and 10 below, so a note 45 high gives a header of 65.
    auto header = ui::make<ui::View>(ui::Rect{0, 0, width, note->frame().height() + 20});
    header->setBackgroundColor(ui::Color::whiteColor());
    auto cue = ui::make<ui::ImageView>(ui::Rect{15, 10, 18, 18});
    cue->setImage(ui::Image::named("cue_Image"));
    header->addSubview(cue);
    header->addSubview(note);
    return header;
}

std::shared_ptr<ui::View> YTBankCardNumViewController::makeFooter() {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    auto footer = ui::make<ui::View>(ui::Rect{0, 0, width, 265});
    footer->setBackgroundColor(ui::Color::clear());
    auto next = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{20, 30, width - 40, 40});
    next->setTitle("下一步");
    next->setTitleColor(ui::Color::whiteColor());
    next->setBackgroundColor(kBankCardNumOrange);
    next->layer().cornerRadius = 5;
    next->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&YTBankCardNumViewController::doneBtnClick));
    footer->addSubview(next);
    // The notes start 20 below the button, which ends at 70, and have 175 of the footer's fixed
    // 265 to fit in.
    footer->addSubview(NoteLabel::make({20, 90}, width - 40, 12, ui::Color::lightGray(), kNotes));
    return footer;
}

int YTBankCardNumViewController::numberOfSections(ui::TableView&) {
    return 2;
}

int YTBankCardNumViewController::numberOfRows(ui::TableView&, int section) {
    return section == 0 ? 2 : 1;
}

double YTBankCardNumViewController::heightForHeader(ui::TableView&, int) {
    return 15;
}

double YTBankCardNumViewController::heightForFooter(ui::TableView&, int) {
    // Practically no footer, so the gap between the sections comes from the 15 high header.
    return 0.01;
}

std::shared_ptr<ui::TableViewCell> YTBankCardNumViewController::cellForRow(ui::TableView&,
                                                                           const ui::IndexPath& indexPath) {
    // Section 1 holds the card row alone; section 0 has the name in row 0 and the ID number in row
    // 1.
    if (indexPath.section == 1) return cardCell();
    if (indexPath.row == 0) return labelCell("持卡人", maskedName(storedText("CardName")));
    return labelCell("身份证号", maskedIdNumber(storedText("CardNum")));
}

std::shared_ptr<ui::TableViewCell> YTBankCardNumViewController::labelCell(const std::string& title,
                                                                          const std::string& value) {
    // Made anew on each call and not dequeued, so a row can't show a value left from another one.
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "labelCell");
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->textLabel()->setText(title);
    auto label = ui::make<ui::Label>(ui::Rect{90, 0, 200, 44});
    label->setTag(kValueLabelTag);
    label->setTextColor(ui::Color::lightGray());
    label->setFont(ui::Font::systemFont(15));
    label->setText(value);
    cell->contentView()->addSubview(label);
    return cell;
}

// The card row is made once and kept, so the typed number survives the row scrolling away.
std::shared_ptr<ui::TableViewCell> YTBankCardNumViewController::cardCell() {
    static constexpr const char* kIdentifier = "textFeildCell";
    // Returning the kept cell also keeps bankCardNumTextField pointing at the field on screen; a
    // second cell would replace it with an empty one.
    if (m_cardCell) return m_cardCell;
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kIdentifier);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->textLabel()->setText("银行号");
    bankCardNumTextField = ui::make<ui::TextField>(ui::Rect{90, 0, width - 100, 44});
    bankCardNumTextField->keyboardType = ui::KeyboardType::NumberPad;
    bankCardNumTextField->returnKeyType = ui::ReturnKeyType::Done;
    const std::string card = oldCard();
    // With an earlier card the hint names its bank and ending, asking for that card's full number;
    // a missing bank name is simply left out.
    bankCardNumTextField->placeholder =
        card.empty() ? "请输入银行卡号"
                     : "请输入" + UserInfo::shared().bank_name.value_or("") + "(尾号" + card + ")的卡号";
    auto me = std::static_pointer_cast<YTBankCardNumViewController>(self());
    bankCardNumTextField->setDelegate(me);
    bankCardNumTextField->inputAccessoryView =
        DoneKeyboardBar::make(bindAction(&YTBankCardNumViewController::didClickButtonDone));
    cell->contentView()->addSubview(bankCardNumTextField);
    m_cardCell = cell;
    return cell;
}

bool YTBankCardNumViewController::textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                                                  const std::string& replacement) {
    // Judged on the text the edit produces: digits only, at most 25 of them.
    const std::string result = range.replace(field.text(), replacement);
    // Once the text is known to be digits, its byte count equals its character count. With 24
    // digits typed, pasting 2 more gives 26 and the whole paste is refused, not shortened.
    return isDigits(result) && result.size() <= kCardTextLimit;
}

void YTBankCardNumViewController::textFieldDidBeginEditing(ui::TextField& field) {
    if (&field != bankCardNumTextField.get()) return;
    // Scrolls to the very end so the card row moves up as far as the content allows: content 700
    // high in a table of 500 is offset by 200. Content that fits is left alone.
    const double overflow = tableView->contentSize().height - tableView->frame().height();
    if (overflow > 0) tableView->setContentOffset({0, overflow}, true);
}

void YTBankCardNumViewController::didClickButtonDone() {
    bankCardNumTextField->resignFirstResponder();
}

void YTBankCardNumViewController::touchesBegan(const ui::Touch& touch) {
    view()->endEditing(true);
    BaseViewController::touchesBegan(touch);
}

void YTBankCardNumViewController::doneBtnClick() {
    // Assigning the key means that a second press replaces the earlier number and leaves the other
    // fields of the order as they were.
    dataDic["bank_card"] = bankCardNumTextField ? bankCardNumTextField->text() : std::string();
    OrderRegistration::registerOrder(*this, dataDic);
}
