/*
 * Runs the feedback page: a text box with a placeholder and a character counter, a submit button
 * and a two-row contact table. An edit reaches the page twice, through the text view's delegate
 * call and through the change notification, and both paths refresh the placeholder and the counter
 * and then apply the length limit. They share m_cutInThisChange, which keeps the second path from
 * overwriting the counter after the first has cut the text. Submitting refuses empty text, sends
 * the rest to the gateway and leaves the page only on success.
 */
#include "account/SpitViewController.h"

#include "core/UnicodeText.h"
#include "core/UntitlyFile.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <cstdio>

namespace {

constexpr double kTextTop = 20;
constexpr double kTextHeight = 180;
constexpr double kCounterWidth = 65;
constexpr double kCounterHeight = 44;
constexpr double kButtonGap = 20;
constexpr double kSpitButtonHeight = 40;
constexpr double kTableGap = 50;
constexpr double kContactRowHeight = 50;
constexpr int kContactRows = 2;
constexpr double kErrorNoticeSeconds = 0.7;
constexpr const char* kSpitPlaceholder = "请输入您的建议";

ui::Color feedbackGrey() {
    return ui::Color::rgb(165, 164, 162);
}

std::string counterText(int count) {
    return std::to_string(count) + "/" + std::to_string(SpitViewController::kMaxLength);
}

struct ContactRow {
    const char* image;
    const char* title;
};
constexpr ContactRow kContactRowsData[kContactRows] = {{"dmv_wexinImage", "微信公众号"},
                                                       {"dmv_qqImage", "QQ交流群"}};

} // namespace

void SpitViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    double width = ui::DeviceProfile::current().screenSize.width;
    // Has to come first: the button and the contact table take their tops from the frame of the
    // counter made here.
    buildTextArea(width);
    buildSubmitButton(width);
    buildContactTable(width);

    // Registered after the views exist, since the handler reads the text box, the placeholder and
    // the counter without a null check.
    foundation::Environment::current().notificationCenter->addObserver(
        self(), ui::TextView::DidChangeNotification, bindBlock(&SpitViewController::textViewChangeNotified));
}

void SpitViewController::textViewChangeNotified(const foundation::Notification& note) {
    // The registration names no particular sender, so changes in another text view can arrive here
    // too; only those of this page's box count.
    if (note.object == _feedBackText) textFiledEditChanged();
}

void SpitViewController::buildTextArea(double width) {
    _feedBackText = ui::make<ui::TextView>(ui::Rect{10, kTextTop, width - 20, kTextHeight});
    _feedBackText->setBackgroundColor(ui::Color::whiteColor());
    _feedBackText->textColor = feedbackGrey();
    _feedBackText->font = ui::Font::systemFont(14);
    _feedBackText->layer().borderWidth = 0.5;
    _feedBackText->layer().borderColor = ui::Color::lightGray();
    _feedBackText->layer().cornerRadius = 5;
    _feedBackText->returnKeyType = ui::ReturnKeyType::Done;
    _feedBackText->setDelegate(std::static_pointer_cast<SpitViewController>(self()));
    view()->addSubview(_feedBackText);

    _placeHolderText = ui::make<ui::Label>(ui::Rect{15, kTextTop, width - 20, 35});
    _placeHolderText->setEnabled(false);
    _placeHolderText->setTextColor(feedbackGrey());
    _placeHolderText->setFont(ui::Font::systemFont(15));
    _placeHolderText->setText(kSpitPlaceholder);
    view()->addSubview(_placeHolderText);

    // Sits in the lower right corner of the text box: its top is 20 + 180 - 44 = 156 and its
    // bottom 200, level with the box, and its right side is at width - 10, like the box's. It is
    // added after the box so that it lies over it.
    _charConut = ui::make<ui::Label>(
        ui::Rect{width - 75, kTextTop + kTextHeight - kCounterHeight, kCounterWidth, kCounterHeight});
    _charConut->setTextAlignment(ui::TextAlignment::Right);
    _charConut->setTextColor(feedbackGrey());
    _charConut->setFont(ui::Font::systemFont(14));
    _charConut->setText(counterText(0));
    view()->addSubview(_charConut);
}

void SpitViewController::buildSubmitButton(double width) {
    double top = _charConut->frame().maxY() + kButtonGap;
    auto button =
        ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, top, width - 20, kSpitButtonHeight});
    button->setBackgroundColor(BaseViewController::tintColor());
    button->layer().cornerRadius = 5;
    button->setTitle("提交");
    button->titleLabel()->setFont(ui::Font::systemFont(15));
    button->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&SpitViewController::submit));
    view()->addSubview(button);
}

void SpitViewController::buildContactTable(double width) {
    // Repeats the button's place by arithmetic: 200 + 20 + 40 puts the button's bottom at 260, and
    // the gap of 50 starts the table at 310. A change to the button's height or gap constant moves
    // both.
    double top = _charConut->frame().maxY() + kButtonGap + kSpitButtonHeight + kTableGap;
    _tableView = ui::make<ui::TableView>(ui::Rect{0, top, width, kContactRowHeight * kContactRows});
    _tableView->setBackgroundColor(ui::Color::clear());
    _tableView->allowsSelection = false;
    auto me = std::static_pointer_cast<SpitViewController>(self());
    _tableView->setDataSource(me);
    _tableView->setDelegate(me);
    view()->addSubview(_tableView);
}

int SpitViewController::numberOfRows(ui::TableView&, int) {
    return kContactRows;
}

double SpitViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kContactRowHeight;
}

std::shared_ptr<ui::TableViewCell> SpitViewController::cellForRow(ui::TableView& table,
                                                                  const ui::IndexPath& indexPath) {
    // Row 0 takes the first entry and any other row the second, so the index stays within the
    // array.
    const ContactRow& row = kContactRowsData[indexPath.row == 0 ? 0 : 1];
    auto cell = ui::make<ui::TableViewCell>();
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    auto image = ui::make<ui::ImageView>(ui::Rect{10, 10, 30, 30});
    image->setImage(ui::Image::named(row.image));
    cell->contentView()->addSubview(image);

    auto title = ui::make<ui::Label>(ui::Rect{50, 0, 100, kContactRowHeight});
    title->setFont(ui::Font::systemFont(16));
    title->setText(row.title);
    cell->contentView()->addSubview(title);

    const auto& settings = *foundation::Environment::current().settings;
    auto value = ui::make<ui::Label>(ui::Rect{150, 0, table.frame().width() - 160, kContactRowHeight});
    value->setFont(ui::Font::systemFont(16));
    value->setTextAlignment(ui::TextAlignment::Center);
    // The first row's value is fixed text, while the second comes from the settings and is read
    // again whenever the cell is built.
    value->setText(indexPath.row == 0 ? std::string("Quorvel") : settings.serviceChatGroup);
    cell->contentView()->addSubview(value);
    return cell;
}

bool SpitViewController::textViewShouldChangeText(ui::TextView& textView, ui::TextRange,
                                                  const std::string& replacement) {
    // The return key serves as "Done": a lone line break closes the keyboard and is kept out of
    // the text. Only an exact "\n" is caught, so a pasted "a\nb" goes in with its break.
    if (replacement == "\n") {
        textView.resignFirstResponder();
        return false;
    }
    return true;
}

// The delegate hears of a change first, then the change notification; both refresh the page.
void SpitViewController::textViewDidChange(ui::TextView& textView) {
    // Starts a new change. The flag may be set by holdToLimit below and must then last until
    // textFiledEditChanged has run for the same edit, which clears it at its end.
    m_cutInThisChange = false;
    showPlaceholder();
    refreshCounter(UntitlyFile::convertToInt(textView.text()));
    // The smallest length that gets cut is one unit over the limit, so text of exactly kMaxLength
    // stays.
    holdToLimit(kMaxLength + 1);
}

void SpitViewController::textFiledEditChanged() {
    showPlaceholder();
    // This count replaces the one from the delegate path, unless that path has just cut the text;
    // in that case the counter keeps showing the full limit.
    refreshCounter(unicodeLengthOfString(_feedBackText->text()));
    // One unit more lenient than the delegate path, which runs first and has normally cut longer
    // text already.
    holdToLimit(kMaxLength + 2);
    m_cutInThisChange = false;
}

void SpitViewController::refreshCounter(int width) {
    if (!m_cutInThisChange) _charConut->setText(counterText(width));
}

void SpitViewController::showPlaceholder() {
    _placeHolderText->setText(_feedBackText->text().empty() ? kSpitPlaceholder : "");
}

void SpitViewController::holdToLimit(std::size_t atLeast) {
    // Text that an input method is still composing (pinyin letters) is left whole; the limit applies
    // once it is committed, so a Chinese character that fits can still be typed near the end.
    if (_feedBackText->markedTextRange()) return;
    // The limit is measured in UTF-16 units, unlike the counter, which takes two ASCII characters
    // as one.
    if (UnicodeText::utf16Length(_feedBackText->text()) < atLeast) return;
    _feedBackText->setText(ui::TextRange::prefix(_feedBackText->text(), kMaxLength));
    _charConut->setText(counterText(static_cast<int>(kMaxLength)));
    // Set after the counter has been put at the limit, so that refreshCounter leaves that number
    // alone for the rest of this change.
    m_cutInThisChange = true;
    // Large enough: the text takes 24 bytes in UTF-8, a 64-bit number at most 20 digits and the
    // terminator 1, together 45.
    char message[64];
    std::snprintf(message, sizeof message, "字符个数不能大于%zu", kMaxLength);
    ui::make<ui::AlertView>("提示", message, nullptr, "确定", std::vector<std::string>{})->show();
}

// Counts in half widths, 1 for an ASCII character and 2 for any other, and returns full widths
// rounded up. "abc你" gives 3 + 2 = 5 halves and so (5 + 1) / 2 = 3; empty text gives 0. The loop
// relies on decode moving offset past the character it reads.
int SpitViewController::unicodeLengthOfString(const std::string& text) {
    std::size_t halves = 0;
    std::size_t offset = 0;
    while (offset < text.size())
        halves += UnicodeText::decode(text, offset) < 0x80 ? 1 : 2;
    return static_cast<int>((halves + 1) / 2);
}

void SpitViewController::touchesBegan(const ui::Touch&) {
    view()->endEditing(true);
}

void SpitViewController::submit() {
    const std::string& text = _feedBackText->text();
    // The check comes before the request, so empty feedback costs no round trip and the page stays
    // open for typing.
    if (UntitlyFile::isEmpty(text)) {
        kits::ProgressHUD::showErrorNotice(ui::Application::shared().keyWindow(), "意见反馈不能为空",
                                           kErrorNoticeSeconds);
        return;
    }
    submitFeedback(text);
}

void SpitViewController::submitFeedback(const std::string& text) {
    auto me = std::static_pointer_cast<SpitViewController>(self());
    // The callback holds a strong reference, so the screen object lives until the answer arrives
    // and feedbackAnswered can use it without a check. The nested braces build a JSON object with
    // the single key "feedback", not an array.
    startRequestDatawithPath("customer/feedBack", {{"feedback", text}},
                             [me](bool success, const nlohmann::json&) { me->feedbackAnswered(success); });
}

void SpitViewController::feedbackAnswered(bool success) {
    // On failure the page stays open with the text still in the box, so the customer can submit it
    // again.
    if (!success) return;
    UntitlyFile::showTosta("意见反馈成功！", 1.0);
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
