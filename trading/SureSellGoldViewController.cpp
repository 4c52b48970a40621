/*
 * Walks a sale through its last step: choosing a bank entry, typing the card number, checking
 * both, running the gate and registering the sale. viewDidLoad creates the gate, requests the card
 * list and stacks the rows; the table of entries is built when that request succeeds. A tapped row
 * is remembered as text in two labels, bankLabel for what is shown and endCardNumber for the tail,
 * and sureBtnClick and sellRequest read the choice back from there. The figures the opener set
 * pass unchanged into the request and on to the result screen.
 */
#include "trading/SureSellGoldViewController.h"

#include "account/TradePasswordGate.h"
#include "core/AnswerFields.h"
#include "core/CardNumberTail.h"
#include "core/UntitlyFile.h"
#include "trading/YTSellGoldDetailsDViewController.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextRange.h"

namespace {

constexpr double kSureSellGoldToastSeconds = 1.0;
constexpr double kSureSellGoldRowHeight = 44;
constexpr double kSureSellGoldMargin = 15;
constexpr const char* kBankCellId = "bankCell";
const ui::Color kRowColor = ui::Color::whiteColor();
// Offered when the gateway answers with an empty list. The names go into Cardtype as part of the
// row text, so a changed spelling also changes what is sent.
constexpr const char* kBuiltInBanks[] = {
    "招商银行", "北京银行",     "工商银行",         "光大银行", "建设银行",     "农业银行",
    "中信银行", "深圳发展银行", "平安银行",         "交通银行", "中国银行",     "兴业银行",
    "民生银行", "华夏银行",     "上海浦东发展银行", "广州银行", "中国邮政储蓄", "广发银行"};

std::shared_ptr<ui::View> whiteRow(double width, double top) {
    auto row = ui::make<ui::View>(ui::Rect{0, top, width, kSureSellGoldRowHeight});
    row->setBackgroundColor(kRowColor);
    return row;
}

} // namespace

// Each built-in entry has the same two keys as a gateway entry, so the table, entryText and
// didSelectRow handle both alike. The empty cardnum is what later switches off the tail comparison
// in sureBtnClick.
SureSellGoldViewController::SureSellGoldViewController() : bankArr(nlohmann::json::array()) {
    for (const char* bank : kBuiltInBanks)
        bankArr.push_back({{"cardtype", bank}, {"cardnum", ""}});
}

// "招商银行" with tail "1234" gives "招商银行(尾号1234)"; a built-in bank gives "招商银行(尾号)". The result is
// more than display text: didSelectRow stores it in bankLabel, and sellRequest sends it.
std::string SureSellGoldViewController::entryText(const nlohmann::json& entry) {
    return AnswerFields::text(entry, "cardtype") + "(尾号" + AnswerFields::text(entry, "cardnum") + ")";
}

// Each build step returns its bottom edge, and the next one starts below it: the total ends at 35,
// the bank row spans 45 to 89, the card row 99 to 143, and the button starts at 173.
// m_bankTableTop keeps the 89 so that the table, built when the list answers, opens directly under
// the bank row.
void SureSellGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("卖出黄金");
    m_gate = TradePasswordGate::make(baseSelf(), TradePasswordGate::Form::Password,
                                     bindAction(&SureSellGoldViewController::sellRequest));
    getCardList();
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    const double totalBottom = buildTotalLine(width);
    const double bankBottom = buildBankRow(width, totalBottom + 10);
    m_bankTableTop = bankBottom;
    const double cardBottom = buildCardRow(width, bankBottom + 10);
    buildSureButton(width, cardBottom + 30);
}

// --- Layout ---

double SureSellGoldViewController::buildTotalLine(double width) {
    const std::string prefix = "总金额:";
    const std::string text = prefix + goldTotalPrice + "元";
    ui::AttributedString attributed(text);
    // The range is a start and a length in UTF-16 units, not in the bytes of the std::string. The
    // prefix is 4 units but more bytes in UTF-8, so with a total of "250.00" the range is {4, 6}
    // and colours the figure alone, leaving "元" in the default colour.
    attributed.addColor({ui::TextRange::utf16Length(prefix), ui::TextRange::utf16Length(goldTotalPrice)},
                        ui::Color::redColor());
    auto total = ui::make<ui::Label>(ui::Rect{kSureSellGoldMargin, 15, width - 2 * kSureSellGoldMargin, 20});
    total->setFont(ui::Font::systemFont(17));
    total->setAttributedText(std::move(attributed));
    view()->addSubview(total);
    return 35;
}

double SureSellGoldViewController::buildBankRow(double width, double top) {
    auto row = whiteRow(width, top);
    bankLabel = ui::make<ui::Label>(ui::Rect{kSureSellGoldMargin, 10, width - 60, 24});
    // This placeholder doubles as the mark for "nothing chosen": sureBtnClick compares the label's
    // text with it, so both places must use the same constant.
    bankLabel->setText(kNoBankChosen);
    bankLabel->setTextColor(ui::Color::lightGray());
    bankLabel->setFont(ui::Font::systemFont(15));
    row->addSubview(bankLabel);
    auto arrow = ui::make<ui::ImageView>(ui::Rect{width - 27, 18, 12, 8});
    arrow->setImage(ui::Image::named("选择银行"));
    row->addSubview(arrow);
    // Added last and as large as the row, the button lies over the label and the arrow, so a tap
    // anywhere on the row opens the table.
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 0, width, kSureSellGoldRowHeight});
    button->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&SureSellGoldViewController::bankBtnClick));
    row->addSubview(button);
    view()->addSubview(row);
    return top + kSureSellGoldRowHeight;
}

double SureSellGoldViewController::buildCardRow(double width, double top) {
    auto row = whiteRow(width, top);
    cardNumber =
        ui::make<ui::TextField>(ui::Rect{kSureSellGoldMargin, 7, width - 2 * kSureSellGoldMargin, 30});
    cardNumber->placeholder = "请输入银行卡号";
    cardNumber->font = ui::Font::systemFont(15);
    cardNumber->keyboardType = ui::KeyboardType::NumberPad;
    // A hidden label used as storage for the chosen tail. Until a row is picked its text is empty,
    // which sureBtnClick reads as "no tail to compare".
    endCardNumber = ui::make<ui::Label>(ui::Rect{width - 2 * kSureSellGoldMargin - 100, 0, 100, 30});
    endCardNumber->setTextAlignment(ui::TextAlignment::Right);
    endCardNumber->setHidden(true);
    cardNumber->addSubview(endCardNumber);
    row->addSubview(cardNumber);
    view()->addSubview(row);
    return top + kSureSellGoldRowHeight;
}

void SureSellGoldViewController::buildSureButton(double width, double top) {
    auto sure = ui::make<ui::Button>(ui::ButtonType::Custom,
                                     ui::Rect{kSureSellGoldMargin, top, width - 2 * kSureSellGoldMargin, 40});
    sure->setTitle("确认");
    sure->setTitleColor(ui::Color::whiteColor());
    sure->titleLabel()->setFont(ui::Font::systemFont(14));
    sure->setBackgroundImage(ui::Image::named("退出登录"));
    sure->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&SureSellGoldViewController::sureBtnClick));
    view()->addSubview(sure);
}

// --- The card list ---

void SureSellGoldViewController::getCardList() {
    // The callback holds a weak pointer, so a pending request does not keep the screen alive and
    // an answer that comes after it has gone is dropped. On failure no table is built and the
    // built-in banks are not offered either; they stand in for an empty list, not for a failed
    // request.
    std::weak_ptr<SureSellGoldViewController> weak =
        std::static_pointer_cast<SureSellGoldViewController>(self());
    startRequestDatawithPathNoHUD(kCardListPath, nlohmann::json::object(),
                                  [weak](bool success, const nlohmann::json& data) {
                                      auto me = weak.lock();
                                      if (me && success) me->cardListArrived(data);
                                  });
}

void SureSellGoldViewController::cardListArrived(const nlohmann::json& body) {
    const nlohmann::json& list = AnswerFields::list(body, "list");
    // The entries must be in place before the table is built, since its height and its rows both
    // come from dataSourceArr.
    dataSourceArr = list.empty() ? bankArr : list;
    buildBankTable();
}

void SureSellGoldViewController::buildBankTable() {
    // A repeated answer replaces the earlier table instead of stacking a second one over it.
    if (bankTableView) bankTableView->removeFromSuperview();
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    const double rowsHeight = kBankRowHeight * static_cast<double>(dataSourceArr.size());
    // The table is as tall as its rows but ends at the bottom of the view, and room is never less
    // than one row. With the 18 built-in banks the rows need 720; in a view 480 high with the
    // table at 89, room is 391 and the table gets 391. Three cards need just 120.
    const double room = std::max(kBankRowHeight, view()->frame().height() - m_bankTableTop);
    bankTableView = ui::make<ui::TableView>(ui::Rect{0, m_bankTableTop, width, std::min(rowsHeight, room)},
                                            ui::TableViewStyle::Plain);
    bankTableView->setBackgroundColor(ui::Color::clear());
    bankTableView->setTableFooterView(ui::make<ui::View>());
    auto me = std::static_pointer_cast<SureSellGoldViewController>(self());
    bankTableView->setDataSource(me);
    bankTableView->setDelegate(me);
    bankTableView->setHidden(true);
    view()->addSubview(bankTableView);
}

// Until the card list has arrived there is no table, and a tap does no more than close the
// keyboard. Bringing the table to the front matters because it overlaps the card row and the
// confirm button below it.
void SureSellGoldViewController::bankBtnClick() {
    view()->endEditing(true);
    if (!bankTableView) return;
    bankTableView->setHidden(false);
    view()->bringSubviewToFront(bankTableView);
}

void SureSellGoldViewController::hideBankTable() {
    if (bankTableView) bankTableView->setHidden(true);
}

// A touch that reaches the screen itself closes the keyboard and the open table without changing
// the choice, and is then passed on to the base class.
void SureSellGoldViewController::touchesBegan(const ui::Touch& touch) {
    view()->endEditing(true);
    hideBankTable();
    BaseViewController::touchesBegan(touch);
}

int SureSellGoldViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(dataSourceArr.size());
}

double SureSellGoldViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kBankRowHeight;
}

std::shared_ptr<ui::TableViewCell> SureSellGoldViewController::cellForRow(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(kBankCellId);
    if (!cell) {
        cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kBankCellId);
        cell->textLabel()->setFont(ui::Font::systemFont(14));
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    // The text is set on every call because a reused cell still carries the text of its former
    // row; the font is set once, at creation. A row past the end gives an empty cell instead of an
    // invalid array access.
    cell->textLabel()->setText(row < dataSourceArr.size() ? entryText(dataSourceArr[row]) : "");
    return cell;
}

// Both labels are written from the same entry, so the bank shown and the tail compared later stay
// in step. Writing bankLabel also replaces kNoBankChosen, which lets the confirm button past its
// first check.
void SureSellGoldViewController::didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, false);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= dataSourceArr.size()) return;
    const nlohmann::json& entry = dataSourceArr[row];
    bankLabel->setText(entryText(entry));
    bankLabel->setTextColor(ui::Color::black());
    endCardNumber->setText(AnswerFields::text(entry, "cardnum"));
    hideBankTable();
}

// --- Confirming ---

bool SureSellGoldViewController::checkCardNo(const std::string& cardNo) {
    return UntitlyFile::isValidCardNumber(cardNo);
}

// The checks run from the bank to the number to its tail, and the first failure shows its notice
// and returns, so the customer sees one notice per tap. "0" is refused by name because its digit
// sum of 0 satisfies the Luhn rule.
void SureSellGoldViewController::sureBtnClick() {
    cardNumber->resignFirstResponder();
    const std::string& bank = bankLabel->text();
    if (bank.empty() || bank == kNoBankChosen) {
        UntitlyFile::showTosta("请选择银行", kSureSellGoldToastSeconds);
        return;
    }
    const std::string& number = cardNumber->text();
    if (number.empty()) {
        UntitlyFile::showTosta("卡号不能为空", kSureSellGoldToastSeconds);
        return;
    }
    // A number shorter than a tail cannot be a card number, whatever the Luhn sum says.
    if (!checkCardNo(number) || number == "0" ||
        ui::TextRange::utf16Length(number) < CardNumberTail::kLength) {
        UntitlyFile::showTosta("请输入正确的卡号", kSureSellGoldToastSeconds);
        return;
    }
    // The built-in banks carry no tail: the gateway alone can tell whether the number is the card it
    // pays to.
    const std::string& tail = endCardNumber->text();
    // The tails are compared as text, so leading zeros count: "0123" and "123" differ.
    if (!tail.empty() && CardNumberTail::of(number) != tail) {
        UntitlyFile::showTosta("请输入尾号为" + tail + "的银行卡号", kSureSellGoldToastSeconds);
        return;
    }
    // Nothing is sent here. The gate calls sellRequest through the action bound in viewDidLoad.
    m_gate->run();
}

// The card fields are read from the controls when the request is sent, not when the button was
// tapped. Cardtype carries the whole row text, tail included, and the figures travel as the
// strings the opener supplied, with no number conversion.
void SureSellGoldViewController::sellRequest() {
    const nlohmann::json body{{"Cardno", cardNumber->text()},
                              {"Cardtype", bankLabel->text()},
                              {"Goldprice", goldPrice},
                              {"Gram", goldNumber},
                              {"price", goldTotalPrice},
                              {"rateMoney", goldPoundage},
                              {"rate", rate}};
    std::weak_ptr<SureSellGoldViewController> weak =
        std::static_pointer_cast<SureSellGoldViewController>(self());
    startRequestDatawithPath(kSellPath, body, [weak](bool success, const nlohmann::json& data) {
        auto me = weak.lock();
        if (me && success) me->saleArrived(data);
    });
}

// The result screen is given the same strings that were sent, so it matches the request; the
// arrival time alone is taken from the answer.
void SureSellGoldViewController::saleArrived(const nlohmann::json& body) {
    auto detail =
        YTSellGoldDetailsDViewController::forSale(goldNumber, goldPrice, goldPoundage, goldTotalPrice,
                                                  AnswerFields::text(body, "estimatedArrivalTime"));
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
