/*
 * Runs the form for sending a packet of gold, shaped by the Kind its subclass passes in. Each edit
 * of the count or weight is filtered, then refreshes the button and, for the ordinary kind, the
 * total. A press checks the sum against the balance and the limits, then runs m_gate, which was
 * given loadData as its action. A successful answer stores the address and name before the overlay
 * appears, because the overlay's button shares them. The views built in viewDidLoad must exist
 * before these steps, which use them directly.
 */
#include "promotions/RedPacketForm.h"

#include "account/TradePasswordGate.h"
#include "core/AnswerFields.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "core/YTDecimalObject.h"
#include "promotions/PacketShare.h"

#include "platform/decimal/Decimal.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <algorithm>

namespace {

using decimal::Decimal;
using nlohmann::json;

const char* const kRedPacketFormFooter = "未领取的红包，将于24小时后退回";
constexpr double kKeyboardSeconds = 0.35;
constexpr double kRedPacketFormBarHeight = 64;

ui::Size redPacketFormScreenSize() {
    return ui::DeviceProfile::current().screenBounds().size;
}
// Sizes are drawn for a width of 375 and grow with the screen: on 414 the factor is 1.104, so a
// row of 50 becomes 55.2.
double scale() {
    return redPacketFormScreenSize().width / 375;
}
ui::Color grey() {
    return ui::Color{0.69, 0.69, 0.69};
}
ui::Color hintColour() {
    return ui::Color{0.55, 0.54, 0.54};
}

// The rows' captions and units and the greeting are white with rounded corners.
constexpr double kRedPacketFormCorner = 8;

void redPacketFormWhiten(ui::View& view) {
    view.setBackgroundColor(ui::Color::whiteColor());
    view.layer().cornerRadius = kRedPacketFormCorner;
    view.setClipsToBounds(true);
}

// True for the empty text as well, which lets a field be cleared; a caller that needs a number has
// to test for emptiness itself, as countOf does.
bool redPacketFormAllDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A weight as typed so far: ASCII digits and at most one point, not first, at most three decimals.
bool isWeightText(const std::string& text) {
    if (text.empty()) return true;
    if (text.front() == '.') return false;
    const size_t point = text.find('.');
    if (point == std::string::npos) return redPacketFormAllDigits(text);
    // Splits at the first point, so a second one lands in the decimals and fails the digit test.
    // "12.345" and "5." pass, "12.3456" and "1.2.3" do not.
    const std::string whole = text.substr(0, point), decimals = text.substr(point + 1);
    return redPacketFormAllDigits(whole) && redPacketFormAllDigits(decimals) && decimals.size() <= 3;
}

// The value of a text of digits with at most one point ("5." reads 5); zero for anything else.
Decimal redPacketFormValueOf(const std::string& text) {
    std::string plain = text;
    if (!plain.empty() && plain.back() == '.') plain.pop_back();
    const Decimal value = Decimal::parse(plain);
    // A text that does not parse, such as the empty one, counts as zero, so callers can compare
    // the result without a test for NaN.
    return value.isNaN() ? Decimal() : value;
}

// The tests before std::stoll keep it from throwing on empty, non-digit or huge text. The price is
// that six digits or more read as 0, so a caller that wants to catch large counts must look at the
// length too.
long long countOf(const std::string& text) {
    return redPacketFormAllDigits(text) && !text.empty() && text.size() < 6 ? std::stoll(text) : 0;
}

std::string defaultsText(const char* key) {
    // A stored value that is absent or not a string gives the empty text, since get<std::string>
    // would throw on another type.
    const json value = UntitlyFile::objectForKey(key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

} // namespace

RedPacketForm::RedPacketForm(const Kind& kind) : m_kind(kind) {
    auto center = foundation::Environment::current().notificationCenter;
    if (!center) return;
    // Looks up the owning pointer when a notification arrives, not now: during construction no
    // shared_ptr owns the object yet, so a pointer taken here would be empty.
    auto self = [this] { return std::static_pointer_cast<RedPacketForm>(weak_from_this().lock()); };
    m_observers[0] =
        center->addObserver(ui::Keyboard::WillShowNotification, [self](const foundation::Notification& n) {
            if (auto me = self()) me->keyboardShowNotif(n.userInfo);
        });
    m_observers[1] =
        center->addObserver(ui::Keyboard::WillHideNotification, [self](const foundation::Notification&) {
            if (auto me = self()) me->keyboardHideNotif();
        });
    m_observers[2] =
        center->addObserver(ui::TextView::DidChangeNotification, [self](const foundation::Notification& n) {
            auto me = self();
            // The notification is posted for text views in general, so the sender is compared with
            // this form's greeting before anything is changed.
            if (me && me->_messageTextView && n.object.get() == me->_messageTextView.get())
                me->UITextViewTextDidChange();
        });
}

RedPacketForm::~RedPacketForm() = default;

void RedPacketForm::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle(m_kind.title);
    view()->setBackgroundColor(ui::Color{1.0, 0.98, 0.96});
    _initWithSubViews();
    // The gate gets loadData as its action, so the request is reached through the gate and not
    // directly from the button.
    m_gate = TradePasswordGate::make(baseSelf(), TradePasswordGate::Form::Password,
                                     bindAction(&RedPacketForm::loadData));
}

void RedPacketForm::_initWithSubViews() {
    const ui::Size size = redPacketFormScreenSize();
    const double s = scale();
    _scrollView = ui::make<ui::ScrollView>(view()->bounds());
    _scrollView->setBackgroundColor(ui::Color::clear());
    _scrollView->setContentSize(ui::DeviceProfile::current().applicationFrame().size);
    auto tap = ui::make<ui::TapGestureRecognizer>(bindBlock(&RedPacketForm::scrollViewTapped));
    // Lets the touch go on to the view under it, so a tap that closes the keyboard still works as
    // a press on the button.
    tap->setCancelsTouchesInView(false);
    _scrollView->addGestureRecognizer(tap);
    view()->addSubview(_scrollView);

    _countLable = ui::make<ui::Label>();
    _countTextFiled = ui::make<ui::TextField>();
    _countTextFiled->placeholder = "最多100";
    _countTextFiled->keyboardType = ui::KeyboardType::NumberPad;
    // The tag must be set before addInputRow, which picks the field's width by it; the edit filter
    // later tells the two fields apart the same way.
    _countTextFiled->setTag(kCountTag);
    double bottom = addInputRow(m_kind.countTop, "红包个数", (size.width - 40) / 2 - 20, _countLable,
                                _countTextFiled, "个", "每人可领一个");
    _weightLable = ui::make<ui::Label>();
    _weightTextFiled = ui::make<ui::TextField>();
    // Without a known balance the placeholder ends after its caption.
    _weightTextFiled->placeholder = "最多可用克重" + UserInfo::shared().m_gold_active.value_or("");
    _weightTextFiled->keyboardType = ui::KeyboardType::DecimalPad;
    _weightTextFiled->setTag(kWeightTag);
    bottom = addInputRow(bottom + 5, m_kind.weightCaption, m_kind.weightCaptionWidth, _weightLable,
                         _weightTextFiled, "克", m_kind.weightHint);
    addGreeting(bottom + 5);

    // Without a total the button sits 30 below the greeting. For the ordinary kind it sits 70
    // below: a gap of 10, the label of 50 and another gap of 10.
    double buttonTop = _messageTextView->frame().maxY() + 30;
    if (m_kind.ordinary) {
        // Created for the ordinary kind alone, so updateTotal, which writes to it, may be called
        // for that kind only.
        _totalGramShowLabel =
            ui::make<ui::Label>(ui::Rect{0, _messageTextView->frame().maxY() + 10,
                                         ui::DeviceProfile::current().applicationFrame().width(), 50});
        _totalGramShowLabel->setText("总克重:0克");
        _totalGramShowLabel->setFont(ui::Font::systemFont(25));
        _totalGramShowLabel->setTextAlignment(ui::TextAlignment::Center);
        _scrollView->addSubview(_totalGramShowLabel);
        buttonTop = _totalGramShowLabel->frame().maxY() + 10;
    }
    _sureButton =
        ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{40, buttonTop, size.width - 80, 40 * s});
    _sureButton->setTitle("把金子塞进红包");
    _sureButton->setTitleColor(ui::Color::whiteColor());
    _sureButton->setBackgroundColor(grey());
    _sureButton->layer().cornerRadius = 6;
    // The form opens with empty fields, so the button starts grey and dead; updateButton brings it
    // to life once both values are usable.
    _sureButton->setUserInteractionEnabled(false);
    _sureButton->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&RedPacketForm::sureButtonAction));
    _scrollView->addSubview(_sureButton);

    // Measured from the bottom of the screen and not from the rows above: on a height of 667 a
    // footerFromBottom of 110 puts its top at 557.
    _bottomLable =
        ui::make<ui::Label>(ui::Rect{0, size.height - m_kind.footerFromBottom, size.width, 30 * s});
    _bottomLable->setText(kRedPacketFormFooter);
    _bottomLable->setFont(ui::Font::systemFont(18 * s));
    _bottomLable->setTextColor(hintColour());
    _bottomLable->setTextAlignment(ui::TextAlignment::Center);
    _scrollView->addSubview(_bottomLable);
}

// Places caption, field and unit side by side with the hint below, and returns the hint's bottom
// edge so that the next block can be stacked under it. At scale 1 a row with its top at 50 returns
// 50 + 50 + 40 = 140.
double RedPacketForm::addInputRow(double top, const std::string& caption, double captionWidth,
                                  const std::shared_ptr<ui::Label>& captionLabel,
                                  const std::shared_ptr<ui::TextField>& field, const std::string& unit,
                                  const std::string& hint) {
    const double width = redPacketFormScreenSize().width;
    const double s = scale();
    const double height = 50 * s;
    captionLabel->setFrame({20, top, captionWidth, height});
    captionLabel->setText(caption);
    redPacketFormWhiten(*captionLabel);
    _scrollView->addSubview(captionLabel);
    // Both formulas make caption, field and the unit of 40 fill the width less 40. On 375 the
    // count row is 147.5 + 147.5 + 40 = 335, and a weight row with a caption of 60 is 60 + 235 +
    // 40 = 335.
    const double fieldWidth = field->tag() == kCountTag ? (width - 40) / 2 - 20 : width - captionWidth - 80;
    field->setFrame({captionLabel->frame().maxX(), top, fieldWidth, height});
    field->textAlignment = ui::TextAlignment::Right;
    field->setBackgroundColor(ui::Color::whiteColor());
    field->layer().borderColor = ui::Color::clear();
    field->font = ui::Font::systemFont(16 * s);
    field->setDelegate(std::static_pointer_cast<RedPacketForm>(self()));
    _scrollView->addSubview(field);
    auto unitLabel = ui::make<ui::Label>(ui::Rect{field->frame().maxX(), top, 40, height});
    unitLabel->setText(unit);
    unitLabel->setTextAlignment(ui::TextAlignment::Center);
    redPacketFormWhiten(*unitLabel);
    _scrollView->addSubview(unitLabel);
    auto hintLabel = ui::make<ui::Label>(ui::Rect{20, top + height, width - 40, 40 * s});
    hintLabel->setText(hint);
    hintLabel->setFont(ui::Font::systemFont(15));
    hintLabel->setTextColor(hintColour());
    _scrollView->addSubview(hintLabel);
    return hintLabel->frame().maxY();
}

void RedPacketForm::addGreeting(double top) {
    const double width = redPacketFormScreenSize().width;
    const double s = scale();
    _messageTextView = ui::make<ui::TextView>(ui::Rect{20, top, width - 40, 80 * s});
    _messageTextView->font = ui::Font::systemFont(16 * s);
    _messageTextView->layer().borderColor = ui::Color::clear();
    redPacketFormWhiten(*_messageTextView);
    _messageTextView->setDelegate(std::static_pointer_cast<RedPacketForm>(self()));
    // The placeholder is a label laid inside the text view, so it has to be emptied and refilled
    // by hand as the text changes; UITextViewTextDidChange does that.
    _placeHolderLable = ui::make<ui::Label>(ui::Rect{0, 0, width - 20, 40 * s});
    _placeHolderLable->setText(kGreetingPlaceholder);
    _placeHolderLable->setNumberOfLines(0);
    _placeHolderLable->setAlpha(0.5);
    _placeHolderLable->setTextColor(grey());
    _placeHolderLable->setFont(_messageTextView->font);
    _messageTextView->addSubview(_placeHolderLable);
    _scrollView->addSubview(_messageTextView);
}

// The point must be in the scroll view's coordinates, because the three inputs are its direct
// children and their frames are given in them.
bool RedPacketForm::isInputAt(ui::Point point) const {
    for (const ui::View* input : {static_cast<const ui::View*>(_countTextFiled.get()),
                                  static_cast<const ui::View*>(_weightTextFiled.get()),
                                  static_cast<const ui::View*>(_messageTextView.get())})
        if (input->frame().contains(point)) return true;
    return false;
}

void RedPacketForm::scrollViewTapped(ui::GestureRecognizer& recognizer) {
    // A tap on an input is left alone, otherwise it would end the editing that the same tap
    // begins.
    if (!isInputAt(recognizer.locationInView(_scrollView.get()))) fingerTapped();
}

void RedPacketForm::fingerTapped() {
    _scrollView->endEditing(true);
}

bool RedPacketForm::textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                                    const std::string& replacement) {
    // Works out the text as it would be after the edit, since the field still holds the old one
    // while this runs. All checks and updates below use this result.
    const std::string next = range.replace(field.text(), replacement);
    const bool isCount = field.tag() == kCountTag;
    if (isCount) {
        if (!redPacketFormAllDigits(next)) return false;
        // The length test catches what countOf reads as 0. Typing 5 after "12" gives "125", so the
        // field is set to "100" and the edit is refused, as accepting it would apply the keystroke
        // on top of the new text.
        if (countOf(next) >= 101 || next.size() >= 6) {
            field.setText("100");
            updateButton("100", _weightTextFiled->text());
            if (m_kind.ordinary) updateTotal("100", _weightTextFiled->text());
            return false;
        }
    } else if (!isWeightText(next)) {
        return false;
    }
    // Pairs the coming text of the edited field with the current text of the other one.
    const std::string count = isCount ? next : _countTextFiled->text();
    const std::string weight = isCount ? _weightTextFiled->text() : next;
    updateButton(count, weight);
    if (m_kind.ordinary) updateTotal(count, weight);
    return true;
}

void RedPacketForm::updateButton(const std::string& count, const std::string& weight) {
    // Zero counts as not filled in: a count of "0" or a weight of "0.00" keeps the button off. The
    // balance and the upper limits are not looked at here but in sureButtonAction.
    const bool enabled = countOf(count) >= 1 && redPacketFormValueOf(weight).sign() > 0;
    _sureButton->setUserInteractionEnabled(enabled);
    _sureButton->setBackgroundColor(enabled ? ui::Color{1.0, 0.56, 0.55} : grey());
}

void RedPacketForm::updateTotal(const std::string& count, const std::string& weight) {
    // This text is more than display: total() returns it for the ordinary kind, so it is also what
    // gets checked and sent. Three packets of 0.5 grams make a total of 1.5, and an empty field
    // makes it "0".
    _totalGramStr =
        count.empty() || weight.empty()
            ? "0"
            : YTDecimalObject::multiplyWithFirstString(count, redPacketFormValueOf(weight).toString(), 2, 3);
    _totalGramShowLabel->setText("总克重:" + _totalGramStr + "克");
}

void RedPacketForm::textFieldDidEndEditing(ui::TextField& field) {
    if (field.tag() != kCountTag || countOf(field.text()) <= 100) return;
    field.setText("");
    UntitlyFile::showTosta("红包个数不得大于100", 1.0);
}

void RedPacketForm::UITextViewTextDidChange() {
    const std::string& text = _messageTextView->text();
    // The label keeps the placeholder exactly while the greeting is empty, and remarks relies on
    // that.
    _placeHolderLable->setText(text.empty() ? kGreetingPlaceholder : "");
    // With Chinese pinyin input the marked text is still unfinished, and cutting it would break
    // the composition. The limit is applied at a later change, when no marked text is left.
    const bool composing = _messageTextView->textInputModePrimaryLanguage() == "zh-Hans" &&
                           _messageTextView->markedTextRange().has_value();
    // Length is counted in UTF-16 units, not bytes or characters, so a Chinese character usually
    // counts one and most emoji two or more.
    if (composing || ui::TextRange::utf16Length(text) <= kGreetingUnits) return;
    // Cut at a character boundary, so an emoji is never split.
    _messageTextView->setText(ui::TextRange::prefix(text, kGreetingUnits));
}

void RedPacketForm::keyboardShowNotif(const nlohmann::json& userInfo) {
    ui::Point offset{0, 0};
    // The count and weight fields sit above the greeting, so the page scrolls back to the top for
    // them and moves up for the greeting alone.
    if (!_countTextFiled->isFirstResponder() && !_weightTextFiled->isFirstResponder()) {
        const double room = redPacketFormScreenSize().height -
                            ui::Keyboard::frameFromUserInfo(userInfo, "endFrame").height() -
                            kRedPacketFormBarHeight;
        const double greetingBottom = _messageTextView->frame().maxY();
        // Lifts the greeting 18 above the keyboard, and only when it would be covered. With a
        // screen of 667, a keyboard of 216 and the bar of 64 the room is 387, so a greeting ending
        // at 400 needs an offset of 31.
        if (room < greetingBottom) offset = {0, greetingBottom - room + 18};
    }
    auto scroll = _scrollView;
    ui::Animation::animate(kKeyboardSeconds, [scroll, offset] { scroll->setContentOffset(offset); });
}

void RedPacketForm::keyboardHideNotif() {
    // The animation block holds the scroll view itself and does not need the form.
    auto scroll = _scrollView;
    ui::Animation::animate(kKeyboardSeconds, [scroll] { scroll->setContentOffset({0, 0}); });
}

// The weight of the whole packet for either kind: count times weight for the ordinary one, the
// typed weight for the other. The checks and the request both take it from here, so they agree on
// the amount.
std::string RedPacketForm::total() const {
    return m_kind.ordinary ? _totalGramStr : _weightTextFiled->text();
}

void RedPacketForm::sureButtonAction() {
    _countTextFiled->resignFirstResponder();
    _weightTextFiled->resignFirstResponder();
    // A missing value ends the press without a message and turns the button off until the next
    // edit runs updateButton.
    if (_countTextFiled->text().empty() || _weightTextFiled->text().empty()) {
        _sureButton->setUserInteractionEnabled(false);
        return;
    }
    _sureButton->setUserInteractionEnabled(true);
    const Decimal sum = redPacketFormValueOf(total());
    // An unknown balance reads as zero, so any positive sum is refused.
    const Decimal balance = redPacketFormValueOf(UserInfo::shared().m_gold_active.value_or(""));
    if (sum > balance) return UntitlyFile::showTosta("输入的克重大于活期金克数\n请修改", 1.5);
    // The limit itself is refused: 999.999 passes and 1000 does not.
    if (sum >= Decimal::fromInteger(1000)) return UntitlyFile::showTosta("总克重应小于1000克", 1.0);
    // The smallest sum that leaves 0.001 grams for each packet: five packets need at least 0.005.
    const std::string least =
        YTDecimalObject::multiplyWithFirstString(_countTextFiled->text(), "0.001", 2, 3);
    if (sum < redPacketFormValueOf(least)) return UntitlyFile::showTosta("单个红包克重不低于0.001克", 1.5);
    m_gate->run();
}

// With no greeting typed the placeholder's text is sent as the remark, so the receiver sees the
// same words the form showed.
std::string RedPacketForm::remarks() const {
    const std::string& text = _messageTextView->text();
    return text.empty() ? _placeHolderLable->text() : text;
}

void RedPacketForm::loadData() {
    // The field values are read when this runs, after the gate, and not when the button was
    // pressed.
    json body{{"userId", defaultsText("userid")},
              {"redEnvelopeType", m_kind.type},
              {"redEnvelopeWeight", total()},
              {"redEnvelopeNum", _countTextFiled->text()},
              {"remarks", remarks()},
              {"userPhone", defaultsText("Telephone")}};
    // The request must not keep the form alive; if the page is gone when the answer comes, no
    // overlay is built.
    std::weak_ptr<RedPacketForm> weak = std::static_pointer_cast<RedPacketForm>(self());
    startRequestDatawithPath("redEnvelope/sendRedEnvelope", body, [weak](bool success, const json& data) {
        auto me = weak.lock();
        if (!me || !success) return;
        // Stored before the overlay is shown, because its button reads both; a missing key leaves
        // an empty text.
        me->_redURLStr = AnswerFields::text(data, "url");
        me->_redNameStr = AnswerFields::text(data, "name");
        me->showSentOverlay();
    });
}

void RedPacketForm::showSentOverlay() {
    // A second send without closing the first overlay would otherwise leave the old one stuck
    // below the new, as _bg_view can refer to one view at a time.
    if (_bg_view) _bg_view->removeFromSuperview();
    const double width = redPacketFormScreenSize().width;
    _bg_view = ui::make<ui::View>(view()->bounds());
    _bg_view->setBackgroundColor(ui::Color{0, 0, 0, 0.8});
    _bg_view->addGestureRecognizer(
        ui::make<ui::TapGestureRecognizer>(bindGesture(&RedPacketForm::tapAction)));
    auto container = ui::make<ui::View>(ui::Rect{50, 100, width - 100, 350 * scale()});
    container->setBackgroundColor(ui::Color::clear());
    auto picture = ui::make<ui::ImageView>(container->bounds());
    picture->setImage(ui::Image::named("dmv_fahongbao"));
    container->addSubview(picture);
    // Centred in the container: on a width of 375 the container is 275 wide, so the button starts
    // at 37.5.
    auto share =
        ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{(container->frame().width() - 200) / 2,
                                                              container->frame().height() - 100, 200, 40});
    share->setImage(ui::Image::named("dmv_btn-qufahongbao"));
    share->setBackgroundColor(ui::Color::clear());
    share->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&RedPacketForm::sendButtonAction));
    container->addSubview(share);
    _bg_view->addSubview(container);
    // Added to the page's own view and not to the scroll view, so it covers the whole form and
    // does not move with it.
    view()->addSubview(_bg_view);
}

void RedPacketForm::tapAction() {
    // Clearing the pointer below makes a repeated tap harmless and tells showSentOverlay that
    // there is nothing to remove.
    if (!_bg_view) return;
    _bg_view->removeFromSuperview();
    _bg_view.reset();
}

void RedPacketForm::sendButtonAction() {
    const std::string& greeting = _messageTextView->text();
    // Falls back to the placeholder for an empty greeting, as remarks does, and to "红包" as the
    // title when the answer carried no name. The overlay is not removed here, so the packet can be
    // shared again.
    PacketShare::toWeChatFriend(greeting.empty() ? kGreetingPlaceholder : greeting, _redURLStr,
                                _redNameStr.empty() ? "红包" : _redNameStr);
}
