/*
 * Lets the customer edit a high and a low price limit, each with its switch. The stored settings
 * are requested once the controls exist and are written into them when the answer comes. Each edit
 * passes through PriceAlertInput, and a save first goes through checkedSettings, which yields
 * either the request body or a toast. The request callbacks hold the screen weakly, so an answer
 * that arrives after it is gone is dropped. Editing may raise the whole view, and the return key
 * or a touch puts it back.
 */
#include "market/GoldPriceAlertViewController.h"

#include "core/AnswerFields.h"
#include "core/GoldPriceView.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "market/PriceAlertInput.h"
#include "market/TextValue.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"

namespace {

using nlohmann::json;

constexpr const char* kNotificationsOff = "请在iphone的”设置“－“通知”中开启推送提醒";
constexpr double kGoldPriceAlertCardTop = 210;
constexpr double kCardMargin = 10;
// A field's position is compared with the room left above the keyboard and the bar.
constexpr double kKeyboardRoom = 320;
constexpr double kGoldPriceAlertBarHeight = 44;
constexpr double kGoldPriceAlertFieldClearance = 30;

ui::Color orange() {
    return ui::Color::rgb(234, 110, 9);
}

double goldPriceAlertScreenWidth() {
    return ui::DeviceProfile::current().applicationFrame().width();
}

std::shared_ptr<ui::Label> goldPriceAlertCentredLabel(const ui::Rect& frame, const std::string& text,
                                                      double size, const ui::Color& color) {
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

// "0" switches an alert on, "1" off.
const char* onFlag(bool on) {
    return on ? "0" : "1";
}

} // namespace

void GoldPriceAlertViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("金价提醒");
    initNav();
    view()->addSubview(ui::make<GoldPriceView>());

    double width = goldPriceAlertScreenWidth();
    auto banner = ui::make<ui::ImageView>(ui::Rect{0, 30, width, 170});
    banner->setImage(ui::Image::named("金价提醒图"));
    view()->addSubview(banner);

    // The fields and switches must be created before addCard, which dereferences them to place
    // them, and before requestSettings, whose answer fills them.
    highNumLabel = ui::make<ui::TextField>();
    lowNumLabel = ui::make<ui::TextField>();
    switchBtn = ui::make<ui::Switch>();
    switchBtn1 = ui::make<ui::Switch>();
    addCard(kCardMargin, "高位值提醒", highNumLabel, switchBtn);
    // With a width of 320 the cards are 145 wide: the first spans 10 to 155 and the second 165 to
    // 310, leaving equal gaps of 10.
    addCard(width / 2 + 5, "低位值提醒", lowNumLabel, switchBtn1);

    // Repeats the card height of addCard, 1.2 times half of (width - 30). For a width of 320 that
    // is 174, so the cards end at 384; change both places together or the note will overlap them
    // or drift away.
    double cardBottom = kGoldPriceAlertCardTop + 0.6 * (width - 30);
    auto note = ui::make<ui::Label>(ui::Rect{10, cardBottom + 10, width - 20, 16});
    note->setText(kNotificationsOff);
    note->setFont(ui::Font::systemFont(14));
    note->setTextColor(ui::Color::lightGray());
    view()->addSubview(note);

    requestSettings();
}

void GoldPriceAlertViewController::initNav() {
    auto holder = ui::make<ui::View>(ui::Rect{0, 0, 100, 40});
    holder->setBackgroundColor(ui::Color::clear());
    auto save = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{60, 0, 40, 40});
    save->setTitle("保存");
    save->setTitleColor(orange());
    save->addTarget(ui::ControlEvent::TouchUpInside,
                    bindAction(&GoldPriceAlertViewController::rightbtnPressed));
    holder->addSubview(save);
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(holder));
}

void GoldPriceAlertViewController::addCard(double x, const std::string& caption,
                                           const std::shared_ptr<ui::TextField>& field,
                                           const std::shared_ptr<ui::Switch>& toggle) {
    double cardWidth = (goldPriceAlertScreenWidth() - 30) / 2;
    auto card = ui::make<ui::View>(ui::Rect{x, kGoldPriceAlertCardTop, cardWidth, 1.2 * cardWidth});
    card->setBackgroundColor(ui::Color::whiteColor());
    card->layer().cornerRadius = 5;

    auto icon = ui::make<ui::ImageView>(ui::Rect{(cardWidth - 35) / 2, 10, 35, 35});
    // The caption is also the name of the icon image, so rewording it changes which image is
    // looked up.
    icon->setImage(ui::Image::named(caption));
    card->addSubview(icon);
    card->addSubview(goldPriceAlertCentredLabel({0, 55, cardWidth, 15}, caption, 14, ui::Color::darkGray()));

    field->setFrame({0, 80, cardWidth, 25});
    field->placeholder = "点击输入数值";
    field->keyboardType = ui::KeyboardType::DecimalPad;
    field->returnKeyType = ui::ReturnKeyType::Done;
    field->textColor = ui::Color::black();
    field->textAlignment = ui::TextAlignment::Center;
    // Both fields share this screen as delegate, so the delegate methods work on the field they
    // are passed rather than on a fixed one.
    field->setDelegate(std::static_pointer_cast<GoldPriceAlertViewController>(self()));
    card->addSubview(field);
    card->addSubview(
        goldPriceAlertCentredLabel({0, 110, cardWidth, 14}, "元/克", 12, ui::Color::lightGray()));

    toggle->setFrame({(cardWidth - 50) / 2, 130, ui::Switch::kWidth, ui::Switch::kHeight});
    toggle->onTintColor = orange();
    card->addSubview(toggle);
    view()->addSubview(card);
}

void GoldPriceAlertViewController::requestSettings() {
    std::weak_ptr<ui::ViewController> weak = self();
    startRequestDatawithPath(
        "customer/getWarningGoldPrice", json::object(), [weak](bool success, const json& data) {
            auto me = std::static_pointer_cast<GoldPriceAlertViewController>(weak.lock());
            // A failed request leaves the fields and switches as they were built, and the customer
            // can still fill them in.
            if (me && success) me->showSettings(data);
        });
}

void GoldPriceAlertViewController::showSettings(const json& body) {
    if (!body.is_object()) return;
    auto show = [&body](const char* onKey, const char* priceKey, ui::Switch& toggle, ui::TextField& field) {
        // Only the value 1 means off; any other number switches the alert on.
        bool off = TextValue::integerValueOf(AnswerFields::value(body, onKey)) == 1;
        toggle.setOn(!off);
        // Without a price the field keeps its text, but the switch above has already been set.
        if (!AnswerFields::has(body, priceKey)) return;
        const json& price = AnswerFields::value(body, priceKey);
        // A switched-off alert shows its price only from 1 on.
        if (!off || TextValue::integerValueOf(price) >= 1) field.setText(TextValue::textOf(price));
    };
    show("maxpriceon", "maxprice", *switchBtn, *highNumLabel);
    show("minpriceon", "minprice", *switchBtn1, *lowNumLabel);
}

void GoldPriceAlertViewController::rightbtnPressed() {
    if (std::optional<json> body = checkedSettings()) saveSettings(*body);
}

std::optional<json> GoldPriceAlertViewController::checkedSettings() {
    // Shows the toast and returns an empty optional, so each check can refuse in a single return
    // and the first failure is the only one reported.
    auto refuse = [](const char* toast) {
        UntitlyFile::showTosta(toast, kToastSeconds);
        return std::nullopt;
    };
    if (!UntitlyFile::isRegisteredForRemoteNotifications()) return refuse(kNotificationsOff);
    if (UserInfo::shared().m_deviceToken.empty()) return refuse("请重启应用再来设置");
    const std::string& high = highNumLabel->text();
    const std::string& low = lowNumLabel->text();
    // A price is required only for an alert that is on; one that is off may be saved with an empty
    // field.
    if (switchBtn->isOn() && high.empty()) return refuse("请输入高位提醒值");
    if (switchBtn1->isOn() && low.empty()) return refuse("请输入低位提醒值");
    // The prices are compared as numbers, since as text "1000" would sort before "475". The check
    // applies whenever both are filled in, even with the switches off: 480 over 475 passes, equal
    // prices pass, 470 over 475 is refused.
    if (!high.empty() && !low.empty() && TextValue::doubleValue(high) < TextValue::doubleValue(low))
        return refuse("最高值不能低于最低值");
    // The prices are sent as the typed text, so an empty field goes out as an empty text, not as
    // null or 0.
    return json{{"maxpriceon", onFlag(switchBtn->isOn())},
                {"maxprice", high},
                {"minpriceon", onFlag(switchBtn1->isOn())},
                {"minprice", low}};
}

void GoldPriceAlertViewController::saveSettings(const json& body) {
    std::weak_ptr<ui::ViewController> weak = self();
    startRequestDatawithPath("customer/setWarningGoldPrice", body, [weak](bool success, const json&) {
        auto me = weak.lock();
        // A failed save returns here without closing the screen, so the typed prices are kept for
        // another try.
        if (!me || !success) return;
        // The locked pointer keeps the screen alive while the pop removes it from the navigation
        // stack.
        if (auto navigation = me->navigationController()) navigation->popViewController(true);
        UntitlyFile::showTosta("设置成功", kToastSeconds);
    });
}

bool GoldPriceAlertViewController::textFieldShouldBeginEditing(ui::TextField& field) {
    double height = ui::DeviceProfile::current().applicationFrame().height();
    // The field's frame taken in its own coordinates, as the screen has always measured it.
    double fieldY = field.convertRectTo(field.frame(), view().get()).y();
    // With a height of 548, 548 - 44 - 320 leaves 184, so the view is raised when fieldY is above
    // 154.
    if (height - kGoldPriceAlertBarHeight - kKeyboardRoom < kGoldPriceAlertFieldClearance + fieldY) {
        ui::Rect frame = view()->frame();
        // Only the y position changes, and it is set to a fixed value rather than shifted, so
        // moving from one field to the other does not raise the view twice.
        view()->setFrame({frame.x(), kRaisedViewY, frame.width(), frame.height()});
    }
    return true;
}

bool GoldPriceAlertViewController::textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                                                   const std::string& replacement) {
    // The field still holds its old text here; the check gets that text together with the range
    // and its replacement.
    switch (PriceAlertInput::check(field.text(), range, replacement)) {
    case PriceAlertInput::Verdict::Accept:
        return true;
    case PriceAlertInput::Verdict::Refuse:
        return false;
    case PriceAlertInput::Verdict::Limit:
        UntitlyFile::showTosta("最高提醒值为1000", kToastSeconds);
        field.setText(PriceAlertInput::kMostPriceText);
        // The limit text has just been put in the field, so the edit is refused; accepting it
        // would apply the replacement on top of that text.
        return false;
    }
    // A verdict not named above refuses the edit.
    return false;
}

bool GoldPriceAlertViewController::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    putViewBack();
    return true;
}

void GoldPriceAlertViewController::touchesBegan(const ui::Touch& /*touch*/) {
    // Runs on each touch that reaches the screen, whether or not a field is being edited; both
    // fields are released because either may have the keyboard.
    putViewBack();
    highNumLabel->resignFirstResponder();
    lowNumLabel->resignFirstResponder();
}

// Sets a fixed position instead of undoing an offset, so repeated calls end in the same place; the
// height is kept.
void GoldPriceAlertViewController::putViewBack() {
    view()->setFrame({0, kViewY, goldPriceAlertScreenWidth(), view()->frame().height()});
}
