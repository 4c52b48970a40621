/*
 * Builds a page with two tappable cards, a footer and a bar button, and opens the screen that
 * belongs to whichever is tapped. viewDidLoad sets the title and background and then calls
 * _initSubViews, which makes the cards through card() and ends by starting a request whose answer
 * goes into the shared UserInfo. Taps come back as bound member functions; each handler makes its
 * screen and hands it to push.
 */
#include "promotions/sendPacketViewController.h"

#include "core/UserInfo.h"
#include "market/MainPageData.h"
#include "promotions/CommonViewController.h"
#include "promotions/LuckViewController.h"
#include "promotions/TransactionViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

const char* const kSendPacketFooter = "未领取的红包，将于24小时后退回";

ui::Size sendPacketScreenSize() {
    return ui::DeviceProfile::current().screenBounds().size;
}

std::shared_ptr<ui::Label> sendPacketCentredLabel(const ui::Rect& frame, const std::string& text,
                                                  double size) {
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setFont(ui::Font::systemFont(size));
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

} // namespace

void sendPacketViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("发红包");
    // When the image cannot be loaded the background is left as it was and the page is built all
    // the same.
    if (auto pattern = ui::Image::named("bg-fahongbao@3x"))
        view()->setBackgroundColor(ui::Color::pattern(pattern));
    edgesForExtendedLayout = ui::EdgeNone;
    _initSubViews();
}

void sendPacketViewController::_initSubViews() {
    auto records = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 0, 65, 30});
    records->setTitle("我的红包");
    records->setTitleColor(ui::Color::black());
    records->titleLabel()->setFont(ui::Font::systemFont(15));
    records->addTarget(ui::ControlEvent::TouchUpInside,
                       bindAction(&sendPacketViewController::rightButtonAction));
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(records));

    const ui::Size size = sendPacketScreenSize();
    const double s = size.width / 375;
    // 170 is two cards of 70 and the gap of 30, so on a 375-point wide screen the pair is centred:
    // with a height of 667 the first card runs from 248.5 to 318.5 and the second from 348.5 to
    // 418.5. On other widths the card height scales, but 170 and 30 stay.
    _TopView = card((size.height - 170) / 2, ui::Color{0.98, 0.97, 0.87}, "拼手气红包",
                    "发送给微信好友，金子随机", &sendPacketViewController::luckTapped);
    // Placed from the first card's frame, so that card has to be made first.
    _BottomView = card(_TopView->frame().maxY() + 30, ui::Color{0.87, 0.74, 0.52}, "普通红包",
                       "发送给微信好友，金子固定", &sendPacketViewController::commonTapped);
    _bottomLable =
        sendPacketCentredLabel({0, size.height - 120, size.width, 40 * s}, kSendPacketFooter, 18 * s);
    _bottomLable->setTextColor(ui::Color{0.99, 0.98, 0.78});
    view()->addSubview(_bottomLable);

    // The answer is applied even after the page has gone: the forms read the session.
    startRequestDatawithPathNoHUD(MainPageData::kPath, nlohmann::json::object(),
                                  [](bool success, const nlohmann::json& body) {
                                      // A failed request changes nothing, so the session keeps the
                                      // values it had.
                                      if (success) MainPageData::applyShared(body, UserInfo::shared());
                                  });
}

// Makes a card 50 points in from both sides, adds it to the page and returns it, so that the
// caller can keep it and place the next one below. The two labels use the card's own coordinates.
// Heights and fonts follow the width scale: on a 414-point screen the card is 70 * 1.104, about
// 77.3, high. The tapped handler is a member of this class and is bound to this controller.
std::shared_ptr<ui::View> sendPacketViewController::card(double y, const ui::Color& colour,
                                                         const std::string& title, const std::string& caption,
                                                         void (sendPacketViewController::*tapped)()) {
    const ui::Size size = sendPacketScreenSize();
    const double s = size.width / 375;
    const double width = size.width - 100;
    auto card = ui::make<ui::View>(ui::Rect{50, y, width, 70 * s});
    card->setBackgroundColor(colour);
    card->layer().cornerRadius = 8;
    card->addSubview(sendPacketCentredLabel({0, 10, width, 25 * s}, title, 25 * s));
    auto captionLabel = sendPacketCentredLabel({0, 10 + 25 * s, width, 40 * s}, caption, 18 * s);
    captionLabel->setTextColor(ui::Color{0.5, 0.5, 0.48});
    card->addSubview(captionLabel);
    card->addGestureRecognizer(ui::make<ui::TapGestureRecognizer>(bindGesture(tapped)));
    view()->addSubview(card);
    return card;
}

void sendPacketViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    // Without a navigation controller the new screen is simply released and the tap has no effect.
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void sendPacketViewController::rightButtonAction() {
    push(ui::make<TransactionViewController>());
}

void sendPacketViewController::luckTapped() {
    push(ui::make<LuckViewController>());
}

void sendPacketViewController::commonTapped() {
    push(ui::make<CommonViewController>());
}
