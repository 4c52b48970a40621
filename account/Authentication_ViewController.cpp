/*
 * Collects a name and an ID number, checks them locally, sends them, and on success stores them
 * and moves on. viewDidLoad reads the stored pair first, because the field texts, the locked rows
 * and the hidden submit button all follow from it. From there submit runs submitInputError, then
 * realNameRequest, whose answer leads to realNameSucceeded and goOnAfterSuccess. The two text
 * fields belong to the screen, not to the table cells, and hold the input until the answer
 * arrives. The two presentation flags are read at different times: DismissBtnShow on loading,
 * skipSetDealPasswordStatus after success.
 */
#include "account/Authentication_ViewController.h"

#include "account/YTSetDealPasswordViewController.h"
#include "core/SessionDefaults.h"
#include "core/UnicodeText.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

#include <nlohmann/json.hpp>

namespace {

constexpr double kAuthenticationToastDelay = 1.0;
// Holds one section without scrolling: a header of 10, two rows of 45 and a footer of 0.1 make
// 100.1. Another row would not fit, and buildTable turns scrolling off.
constexpr double kAuthenticationTableHeight = 110;
constexpr double kAuthenticationRowHeight = 45;
constexpr double kAuthenticationHeaderHeight = 10;
constexpr double kAuthenticationFooterHeight = 0.1;
constexpr double kFieldLeft = 75;
constexpr double kAuthenticationFontSize = 14;
constexpr const char* kAuthenticationCellIdentifier = "cell";
constexpr const char* kMaskStars = "*************";
constexpr std::size_t kShownHead = 3;
constexpr std::size_t kShownTail = 2;

// The text as its characters (code points, each kept as UTF-8).
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> result;
    // decode moves offset past one code point, and the loop relies on that to end. The bytes
    // between start and the new offset are that character.
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        UnicodeText::decode(text, offset);
        result.push_back(text.substr(start, offset - start));
    }
    return result;
}

// Takes the half-open range from `from` up to but not including `to`; the caller keeps `to` within
// parts.size().
std::string joined(const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i)
        text += parts[i];
    return text;
}

} // namespace

// --- Masks ---

std::string Authentication_ViewController::maskedName(const std::string& name) {
    // Works on characters, not bytes: a Chinese character usually takes three bytes in UTF-8, and
    // cutting off the last byte alone would give broken text. A name of one character appears
    // whole after the stars.
    const auto chars = characters(name);
    return chars.empty() ? "**" : "**" + chars.back();
}

std::string Authentication_ViewController::maskedIDNumber(const std::string& idNumber) {
    const auto chars = characters(idNumber);
    // This check also protects the subtraction below: with one character, size() - 2 would wrap
    // round to a huge unsigned index. At exactly five characters, head and tail meet without
    // overlapping. An 18-character number comes out as 3 + 13 + 2 = 18 characters, so its length
    // looks unchanged.
    if (chars.size() < kShownHead + kShownTail) return kMaskStars;
    return joined(chars, 0, kShownHead) + kMaskStars + joined(chars, chars.size() - kShownTail, chars.size());
}

// --- Layout ---

void Authentication_ViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Read only here, so the flag has to be set before the view loads; a later change has no
    // effect.
    if (DismissBtnShow) {
        navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withTitle(
            "取消", ui::BarButtonItem::Style::Plain, bindAction(&Authentication_ViewController::cancelBtn)));
    }
    setTitle("实名认证");

    auto defaults = foundation::Environment::current().userDefaults;
    // Without user defaults both values stay empty, and the screen behaves as for a customer with
    // nothing stored.
    m_storedName = defaults ? defaults->stringForKey(SessionDefaults::kCardName) : std::nullopt;
    m_storedIDNumber = defaults ? defaults->stringForKey(SessionDefaults::kCardNum) : std::nullopt;

    // The order of these steps matters: showStoredPair writes into the fields, and
    // buildSubmitButton takes its position from the table's frame.
    _name = makeField("请输入您的姓名");
    _cardNum = makeField("请输入身份证号");
    showStoredPair();
    buildTable();
    buildSubmitButton();

    // No particular field is named here, so the handler has to sort out which field sent the
    // notification.
    m_textObserver = foundation::Environment::current().notificationCenter->addObserver(
        ui::TextField::DidChangeNotification,
        bindBlock(&Authentication_ViewController::textFieldChangeNotified));
}

void Authentication_ViewController::textFieldChangeNotified(const foundation::Notification& note) {
    // Compares object identity, so edits in the name field or in a field elsewhere are ignored.
    // The name therefore gets no length limit.
    if (_cardNum && note.object.get() == _cardNum.get()) textFiledEditChanged();
}

std::shared_ptr<ui::TextField> Authentication_ViewController::makeField(const std::string& placeholder) {
    const double width = ui::DeviceProfile::current().screenSize.width;
    // Starting at 75 with a width of 90 less than the screen leaves a margin of 15 on the right.
    auto field = ui::make<ui::TextField>(ui::Rect{kFieldLeft, 0, width - 90, kAuthenticationRowHeight});
    field->placeholder = placeholder;
    field->font = ui::Font::systemFont(kAuthenticationFontSize);
    field->clearButtonMode = ui::ClearButtonMode::WhileEditing;
    return field;
}

void Authentication_ViewController::showStoredPair() {
    // From here the fields hold masked text, not the real values. With a stored name the submit
    // button is hidden, which keeps the masked name from being sent.
    if (m_storedName) _name->setText(maskedName(*m_storedName));
    if (m_storedIDNumber) _cardNum->setText(maskedIDNumber(*m_storedIDNumber));
}

void Authentication_ViewController::buildTable() {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    _tableView = ui::make<ui::TableView>(ui::Rect{0, 0, width, kAuthenticationTableHeight},
                                         ui::TableViewStyle::Grouped);
    _tableView->setBackgroundColor(ui::Color::clear());
    _tableView->setTableFooterView(ui::make<ui::View>());
    _tableView->scrollEnabled = false;
    auto me = std::static_pointer_cast<Authentication_ViewController>(self());
    _tableView->setDataSource(me);
    _tableView->setDelegate(me);
    view()->addSubview(_tableView);
}

void Authentication_ViewController::buildSubmitButton() {
    const double width = ui::DeviceProfile::current().screenSize.width;
    // The table must exist by now. It ends at 110, so the button starts at 135.
    _submitBtn = ui::make<ui::Button>(ui::ButtonType::Custom,
                                      ui::Rect{15, _tableView->frame().maxY() + 25, width - 30, 40});
    _submitBtn->setTitle("提交");
    _submitBtn->setBackgroundColor(ui::Color::rgb(234, 110, 9));
    _submitBtn->titleLabel()->setFont(ui::Font::systemFont(kAuthenticationFontSize));
    _submitBtn->layer().cornerRadius = 5;
    _submitBtn->setClipsToBounds(true);
    _submitBtn->addTarget(ui::ControlEvent::TouchUpInside,
                          bindAction(&Authentication_ViewController::submit));
    _submitBtn->setHidden(m_storedName.has_value());
    view()->addSubview(_submitBtn);
}

int Authentication_ViewController::numberOfRows(ui::TableView&, int) {
    return 2;
}

std::shared_ptr<ui::TableViewCell> Authentication_ViewController::cellForRow(ui::TableView& table,
                                                                             const ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCell(kAuthenticationCellIdentifier);
    if (!cell)
        cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kAuthenticationCellIdentifier);
    // A reused cell may have served the other row, so everything that depends on the row is set
    // again below, for new and reused cells alike.
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->accessoryType = ui::TableViewCellAccessoryType::None;
    cell->textLabel()->setFont(ui::Font::systemFont(kAuthenticationFontSize));
    const bool nameRow = indexPath.row == 0;
    cell->textLabel()->setText(nameRow ? "姓名" : "身份证号");
    auto field = nameRow ? _name : _cardNum;
    cell->contentView()->addSubview(field);
    // Each row is locked by its own stored value: a stored name blocks touches on row 0, a stored
    // ID number on row 1.
    cell->setUserInteractionEnabled(!(nameRow ? m_storedName : m_storedIDNumber).has_value());
    return cell;
}

double Authentication_ViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kAuthenticationRowHeight;
}

double Authentication_ViewController::heightForHeader(ui::TableView&, int) {
    return kAuthenticationHeaderHeight;
}

double Authentication_ViewController::heightForFooter(ui::TableView&, int) {
    return kAuthenticationFooterHeight;
}

// --- Input ---

void Authentication_ViewController::textFiledEditChanged() {
    const std::u16string text = UnicodeText::toUTF16(_cardNum->text());
    // The length is counted in UTF-16 units. Exactly 18 passes, and 19 is cut to the first 18 with
    // a toast. Running this again on the cut text returns here, so the correction cannot repeat
    // itself.
    if (text.size() <= kLongestIDNumber) return;
    UntitlyFile::showTosta("身份证号不能超过18位", kAuthenticationToastDelay);
    _cardNum->setText(UnicodeText::fromUTF16(text.substr(0, kLongestIDNumber)));
}

std::optional<std::string> Authentication_ViewController::submitInputError() const {
    if (UntitlyFile::isEmpty(_name->text())) return "姓名不能为空！";
    // Tested before the format, so that an empty field gets its own message and not the one for an
    // invalid number.
    if (UntitlyFile::isEmpty(_cardNum->text())) return "身份证号不能为空！";
    if (!UntitlyFile::isIDCard(_cardNum->text())) return "身份证号不合法！";
    return std::nullopt;
}

void Authentication_ViewController::submit() {
    if (auto error = submitInputError()) {
        UntitlyFile::showTosta(*error, kAuthenticationToastDelay);
        return;
    }
    realNameRequest(_name->text(), _cardNum->text());
}

void Authentication_ViewController::realNameRequest(const std::string& name, const std::string& idNumber) {
    // The block holds the screen strongly, so the fields still exist when the answer comes, even
    // if the screen has been closed. On failure this block does nothing: the input and the button
    // stay, and the customer can submit again.
    auto me = std::static_pointer_cast<Authentication_ViewController>(self());
    startRequestDatawithPath("customer/regRealName", {{"cardname", name}, {"cardid", idNumber}},
                             [me](bool success, const nlohmann::json&) {
                                 if (success) me->realNameSucceeded();
                             });
}

void Authentication_ViewController::realNameSucceeded() {
    UntitlyFile::showTosta("认证成功！", kAuthenticationToastDelay);
    // Locks the form at once, because the screen can stay in the navigation stack below the next
    // one and must not submit the same pair again.
    _name->setEnabled(false);
    _cardNum->setEnabled(false);
    _submitBtn->setHidden(true);

    auto defaults = foundation::Environment::current().userDefaults;
    UserInfo& info = UserInfo::shared();
    if (defaults) {
        defaults->setObject(_name->text(), SessionDefaults::kCardName);
        defaults->setObject(_cardNum->text(), SessionDefaults::kCardNum);
        defaults->synchronize();
        // Reads the values back, so UserInfo holds what the defaults now return. Without defaults
        // the field texts go straight into UserInfo and last only as long as that object.
        info.m_cardname = defaults->stringForKey(SessionDefaults::kCardName);
        info.m_cardid = defaults->stringForKey(SessionDefaults::kCardNum);
    } else {
        info.m_cardname = _name->text();
        info.m_cardid = _cardNum->text();
    }
    goOnAfterSuccess();
}

void Authentication_ViewController::goOnAfterSuccess() {
    auto navigation = navigationController();
    // The pair is already stored at this point; without a navigation controller only the move to
    // another screen is left out.
    if (!navigation) return;
    if (skipSetDealPasswordStatus) {
        navigation->popToRootViewController(true);
        return;
    }
    navigation->pushViewController(ui::make<YTSetDealPasswordViewController>(), true);
}

void Authentication_ViewController::cancelBtn() {
    dismiss(true);
}
