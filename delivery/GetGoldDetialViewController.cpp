/*
 * Shows one physical-gold product and leads the customer to its delivery order. viewDidLoad copies
 * the session's gold price, builds the page with placeholder texts and then requests the product;
 * fill stores the answer in _detail and replaces the placeholders. The buy button goes on only
 * with a loaded product and a usable price, and then opens the quantity popup, if need be after
 * asking the gateway about the bank card. The ways out of the popup share slidePopupOut, and
 * confirming also pushes the order page with _detail and the chosen quantity.
 */
#include "delivery/GetGoldDetialViewController.h"

#include "core/AnswerFields.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "core/YTDecimalObject.h"
#include "delivery/GetGoldDetailModel.h"
#include "delivery/YTExtractGoldDetialViewController.h"
#include "market/MainPageData.h"

#include "platform/kits/ImageLoader.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/VisualEffectView.h"
#include "platform/ui/WebView.h"
#include "trading/YTBuyGoldViewController.h"

namespace {

const ui::Color kGetGoldDetialOrange = ui::Color::rgb(234, 110, 9);
const ui::Color kStepperOrange{0.95, 0.58, 0.21};
// Taken off the application height to get one page of the scroll view; initUI and fill have to use
// the same value.
constexpr double kGetGoldDetialBarsHeight = 88;

std::shared_ptr<ui::Label> specLabel(const ui::Rect& frame, const std::string& text) {
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setFont(ui::Font::systemFont(15));
    label->setTextColor(ui::Color::darkGray());
    return label;
}

// A price counts as known only if it is not empty and adding "0" to it gives neither "NaN" nor
// "0". Zero needs its own test, because productPrice could still make a number of it from the
// making charge alone.
bool priceIsKnown(const std::string& price) {
    return !price.empty() && YTDecimalObject::addWithFirstString(price, "0", 2, 6) != "NaN" &&
           YTDecimalObject::addWithFirstString(price, "0", 2, 6) != "0";
}

} // namespace

std::shared_ptr<GetGoldDetialViewController> GetGoldDetialViewController::me() {
    return std::static_pointer_cast<GetGoldDetialViewController>(self());
}

void GetGoldDetialViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The price is read once, before the request goes out, so the amount that fill shows and the
    // check in buyBtnClick rest on the same number.
    _nowPrice = UserInfo::shared().m_nowGoldPrice.get();
    initUI();
    requestDetail();
}

void GetGoldDetialViewController::initUI() {
    const ui::DeviceProfile& device = ui::DeviceProfile::current();
    const double width = device.screenBounds().width();
    const ui::Rect app = device.applicationFrame();
    // Two pages of equal height are stacked: the product, then its description. With an
    // application height of 548 a page is 460 high, the content 920, and the web view starts at
    // 460. The content width of 0 leaves nothing to scroll sideways.
    const double pageHeight = app.height() - kGetGoldDetialBarsHeight;
    _detailScrollView = ui::make<ui::ScrollView>(ui::Rect{0, 0, app.width(), pageHeight});
    _detailScrollView->setContentSize({0, 2 * pageHeight});
    _detailScrollView->pagingEnabled = true;
    view()->addSubview(_detailScrollView);

    // On a short screen the picture shrinks to 70 percent and is centred: for a width of 320 it is
    // 224 by about 149 at x 48, instead of 320 by about 213.
    const bool shortScreen = app.height() < 480;
    _topImgView =
        ui::make<ui::ImageView>(shortScreen ? ui::Rect{0.15 * width, 0, 0.7 * width, 0.7 * (2 * width / 3)}
                                            : ui::Rect{0, 0, width, 2 * width / 3});
    _topImgView->setImage(ui::Image::named("pic_default"));
    if (shortScreen) {
        _topImgView->layer().cornerRadius = 7;
        _topImgView->setClipsToBounds(true);
    }
    _detailScrollView->addSubview(_topImgView);

    _name = ui::make<ui::Label>(ui::Rect{15, _topImgView->frame().maxY(), width, 44});
    _name->setFont(ui::Font::systemFont(16));
    _name->setText("金条");
    _detailScrollView->addSubview(_name);
    auto line = ui::make<ui::View>(ui::Rect{0, _name->frame().maxY(), width, 0.5});
    line->setBackgroundColor(ui::Color::rgb(211, 211, 211));
    _detailScrollView->addSubview(line);
    _blueView = ui::make<ui::View>(ui::Rect{15, _name->frame().maxY() + 17, 5, 5});
    _blueView->setBackgroundColor(ui::Color::rgb(54, 168, 255));
    _detailScrollView->addSubview(_blueView);
    _guiGe =
        ui::make<ui::Label>(ui::Rect{_blueView->frame().maxX() + 5, _blueView->frame().maxY() - 8, 60, 13});
    _guiGe->setText("产品规格");
    _guiGe->setFont(ui::Font::systemFont(13));
    _guiGe->setTextColor(ui::Color::lightGray());
    _detailScrollView->addSubview(_guiGe);
    addSpecLabels(_guiGe->frame().maxY() + 10, width);

    _webView = ui::make<ui::WebView>(ui::Rect{0, pageHeight, app.width(), pageHeight});
    _webView->setBackgroundColor(ui::Color::clear());
    _detailScrollView->addSubview(_webView);

    _buyButton =
        ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, app.height() - 108, app.width(), 44});
    _buyButton->setBackgroundColor(kGetGoldDetialOrange);
    _buyButton->setTitle("购买");
    _buyButton->setTitleColor(ui::Color::whiteColor());
    _buyButton->titleLabel()->setFont(ui::Font::systemFont(16));
    _buyButton->addTarget(ui::ControlEvent::TouchUpInside,
                          bindAction(&GetGoldDetialViewController::buyBtnClick));
    // The button belongs to the page's view and not to the scroll view, so it stays in place while
    // the customer swipes between product and description.
    view()->addSubview(_buyButton);
}

void GetGoldDetialViewController::addSpecLabels(double top, double width) {
    _chunDuLab = specLabel(ui::Rect{15, top, width - 30, 15}, "纯度: au9999");
    _keZhongLab = specLabel(ui::Rect{15, _chunDuLab->frame().maxY() + 10, width / 2 - 30, 15}, "克重: 10g");
    _chiCunLab = specLabel(ui::Rect{15, _keZhongLab->frame().maxY() + 10, width - 30, 15}, "尺寸: 10*10*10");
    _priceLabel = specLabel(ui::Rect{15, _chiCunLab->frame().maxY() + 10, width - 30, 15}, "金额：0元");
    for (const auto& label : {_chunDuLab, _keZhongLab, _chiCunLab, _priceLabel})
        _detailScrollView->addSubview(label);
}

// The callback holds a strong reference, so the screen lives at least as long as the callback.
// After a failed request the placeholders stay, _detail stays null and the buy button does
// nothing.
void GetGoldDetialViewController::requestDetail() {
    auto screen = me();
    startRequestDatawithPath(kPath, {{"productId", gId}}, [screen](bool success, const nlohmann::json& body) {
        if (success) screen->fill(body);
    });
}

// Writes into views that initUI made, which is why viewDidLoad builds the page before it sends the
// request. Setting _detail also unlocks the buy button.
void GetGoldDetialViewController::fill(const nlohmann::json& body) {
    _detail = GetGoldDetailModel::initWithDic(AnswerFields::object(body, "GoldDetail"));
    kits::ImageLoader::shared().setImage(_topImgView, _detail->pic, ui::Image::named("pic_default"));
    _name->setText(_detail->name);
    setTitle(_detail->name);
    _chunDuLab->setText("纯度：" + _detail->quality);
    _keZhongLab->setText("克重：" + _detail->weight + "克");
    _chiCunLab->setText("尺寸：" + _detail->size);
    const std::string price = _detail->productPrice(_nowPrice);
    _priceLabel->setText("金额：" + (price == "NaN" ? std::string("— —") : price) + "元");

    const ui::Rect app = ui::DeviceProfile::current().applicationFrame();
    const double pageHeight = app.height() - kGetGoldDetialBarsHeight;
    // Without a description the second page would be blank, so the web view goes and the content
    // shrinks to one page. The return also skips the swipe hint.
    if (UntitlyFile::isEmpty(_detail->content)) {
        _webView->removeFromSuperview();
        _detailScrollView->setContentSize({0, pageHeight});
        return;
    }
    _webView->loadRequest(_detail->content);
    if (app.height() > 640) {
        auto hint = ui::make<ui::Label>(ui::Rect{0, app.height() - 114, app.width(), 20});
        hint->setText("向上滑动可查看商品详情");
        hint->setTextColor(ui::Color::lightGray());
        hint->setTextAlignment(ui::TextAlignment::Center);
        _detailScrollView->addSubview(hint);
    }
}

// Nothing happens until the product has loaded; without a price (or with a price that makes no number)
// the order could not be computed, so the home tab's notice is shown instead.
void GetGoldDetialViewController::buyBtnClick() {
    if (!_detail) return;
    // The gold price must be known even for a product sold at its marketPrice, where productPrice
    // does not depend on it. The second test catches a product whose own texts, such as weight or
    // labour, make no number.
    if (!priceIsKnown(_nowPrice) || _detail->productPrice(_nowPrice) == "NaN") {
        UntitlyFile::showTosta(kNoNetwork, 1.0);
        return;
    }
    if (OrderRegistration::needsBankCard()) return askForCard();
    addPopupView();
}

// The session learns the card from the main-page data, which the tab the customer logged in from may
// not have fetched since: the gateway is asked before a customer is told to buy first.
void GetGoldDetialViewController::askForCard() {
    std::weak_ptr<GetGoldDetialViewController> weak = me();
    startRequestDatawithPath(MainPageData::kPath, nlohmann::json::object(),
                             [weak](bool success, const nlohmann::json& body) {
                                 auto screen = weak.lock();
                                 if (!screen || !success) return;
                                 // The session has to take in the answer before needsBankCard is
                                 // asked again; asked earlier, it would judge by the old data.
                                 MainPageData::applyShared(body, UserInfo::shared());
                                 if (OrderRegistration::needsBankCard())
                                     screen->showNoCardAlert();
                                 else
                                     screen->addPopupView();
                             });
}

void GetGoldDetialViewController::showNoCardAlert() {
    auto alert = ui::make<ui::AlertView>("提示", "至少买一笔黄金后才能提金哦", baseSelf(), "取消",
                                         std::vector<std::string>{"现在就去买"});
    alert->setTag(kNoCardAlertTag);
    alert->show();
}

// Opens the buying page only for the no-card alert and only for button 1, the one after cancel.
// Other alerts that reach this screen are ignored.
void GetGoldDetialViewController::alertView(ui::AlertView& alert, int buttonIndex) {
    if (alert.tag() != kNoCardAlertTag || buttonIndex != 1) return;
    auto buy = ui::make<YTBuyGoldViewController>();
    buy->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(buy, true);
}

// The dimming layer under the popup: a dark blur over the product that closes the popup when tapped.
std::shared_ptr<ui::View> GetGoldDetialViewController::makeDimmingLayer() {
    auto dimming = ui::make<ui::VisualEffectView>(ui::BlurEffectStyle::Dark, view()->bounds());
    // No field keeps this layer; the closing methods find it again by this tag.
    dimming->setTag(kDimmingTag);
    dimming->addGestureRecognizer(
        ui::make<ui::TapGestureRecognizer>(bindGesture(&GetGoldDetialViewController::tapPopupView)));
    return dimming;
}

// The blur is added before the popup, so that the popup lies on top of it. Popup, number label and
// stepper are made afresh at each opening, so the quantity starts at 1 again.
void GetGoldDetialViewController::addPopupView() {
    view()->addSubview(makeDimmingLayer());
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    const double bottom = view()->bounds().height();
    _popupView = ui::make<ui::View>(ui::Rect{0, bottom, width, kPopupHeight});
    _popupView->setBackgroundColor(ui::Color::clear());
    view()->addSubview(_popupView);
    buildPopupContent(width);
    auto popup = _popupView;
    // The popup starts just below the view and rises by 230 of its 250: in a view 600 high its top
    // moves from 600 to 370, and the last 20 stay under the lower edge.
    ui::Animation::animate(kSlideSeconds, [popup, width, bottom] {
        popup->setFrame({0, bottom - 230, width, kPopupHeight});
    });
}

// Reads _detail without a test, so it may run only after the product has loaded; buyBtnClick
// ensures that on both ways to the popup.
void GetGoldDetialViewController::buildPopupContent(double width) {
    auto card = ui::make<ui::View>(ui::Rect{0, 20, width, kPopupHeight});
    card->setBackgroundColor(ui::Color::whiteColor());
    card->layer().cornerRadius = 10;
    card->layer().borderWidth = 0.6;
    card->layer().borderColor = ui::Color::darkGray();
    card->setClipsToBounds(true);
    _popupView->addSubview(card);
    auto cancel = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{width - 60, 10, 50, 40});
    cancel->setTitle("取消");
    cancel->setTitleColor(kStepperOrange);
    cancel->addTarget(ui::ControlEvent::TouchUpInside,
                      bindAction(&GetGoldDetialViewController::cancelBtnClick));
    card->addSubview(cancel);

    // The picture sits at the popup's top and so rises 20 above the card. It has to be a child of
    // the popup, because the card clips whatever leaves its bounds.
    auto picture = ui::make<ui::ImageView>(ui::Rect{20, 0, 90, 60});
    picture->layer().cornerRadius = 4;
    picture->layer().borderWidth = 0.2;
    picture->layer().borderColor = ui::Color::darkGray();
    picture->setClipsToBounds(true);
    kits::ImageLoader::shared().setImage(picture, _detail->pic, ui::Image::named("pic_default"));
    _popupView->addSubview(picture);
    auto name = ui::make<ui::Label>(ui::Rect{20, 70, width - 40, 20});
    name->setText(_detail->name);
    name->setFont(ui::Font::systemFont(16));
    _popupView->addSubview(name);
    auto caption = ui::make<ui::Label>(ui::Rect{20, 100, 50, 30});
    caption->setText("数量:");
    caption->setFont(ui::Font::systemFont(18));
    _popupView->addSubview(caption);
    _numlabel = ui::make<ui::Label>(ui::Rect{70, 100, 50, 30});
    _numlabel->setText("1");
    _numlabel->setTextAlignment(ui::TextAlignment::Center);
    _numlabel->setFont(ui::Font::systemFont(18));
    _popupView->addSubview(_numlabel);

    _stepper = ui::make<ui::Stepper>(ui::Rect{130, 100, 160, 30});
    _stepper->minimumValue = 1;
    _stepper->maximumValue = 100;
    _stepper->stepValue = 1;
    _stepper->setValue(1);
    _stepper->setTintColor(kStepperOrange);
    _stepper->addTarget(ui::ControlEvent::ValueChanged,
                        bindAction(&GetGoldDetialViewController::stepperValueChangeClick));
    _popupView->addSubview(_stepper);

    // 186 + 44 gives 230, the part of the popup that is visible after the slide, so the button
    // ends exactly at the lower edge of the view.
    auto done = ui::make<ui::Button>(
        ui::ButtonType::Custom, ui::Rect{0, 186, ui::DeviceProfile::current().screenBounds().width(), 44});
    done->setBackgroundColor(kGetGoldDetialOrange);
    done->setTitle("确定");
    done->setTitleColor(ui::Color::whiteColor());
    done->titleLabel()->setFont(ui::Font::systemFont(16));
    done->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&GetGoldDetialViewController::doneBtnClick));
    _popupView->addSubview(done);
}

void GetGoldDetialViewController::stepperValueChangeClick() {
    // The cast drops the fraction: std::to_string on the double 2.0 would give "2.000000", and
    // pushOrderPage hands this text on as the quantity.
    _numlabel->setText(std::to_string(static_cast<int>(_stepper->value())));
}

// `during` runs inside the animation block and `after` once the popup has been removed; either may
// be empty. Without a popup the method returns and neither of them runs.
void GetGoldDetialViewController::slidePopupOut(const std::function<void()>& during,
                                                const std::function<void()>& after) {
    auto popup = _popupView;
    if (!popup) return;
    const double width = popup->frame().width();
    const double bottom = view()->bounds().height();
    // Both functions are captured as copies, because the reference parameters may be gone when the
    // completion runs. The completion ignores its flag and removes the popup either way.
    ui::Animation::animate(
        kSlideSeconds,
        [popup, width, bottom, during] {
            popup->setFrame({0, bottom, width, kPopupHeight});
            if (during) during();
        },
        [popup, after](bool) {
            popup->removeFromSuperview();
            if (after) after();
        });
}

void GetGoldDetialViewController::cancelBtnClick() {
    auto dimming = view()->viewWithTag(kDimmingTag);
    slidePopupOut(
        [dimming] {
            if (dimming) dimming->removeFromSuperview();
        },
        {});
}

void GetGoldDetialViewController::tapPopupView() {
    auto dimming = view()->viewWithTag(kDimmingTag);
    slidePopupOut({}, [dimming] {
        if (dimming) dimming->removeFromSuperview();
    });
}

// The order page is pushed from the completion, so popup and blur are already gone when it
// appears.
void GetGoldDetialViewController::doneBtnClick() {
    auto dimming = view()->viewWithTag(kDimmingTag);
    slidePopupOut(
        [dimming] {
            if (dimming) dimming->removeFromSuperview();
        },
        bindAction(&GetGoldDetialViewController::pushOrderPage));
}

void GetGoldDetialViewController::pushOrderPage() {
    auto order = ui::make<YTExtractGoldDetialViewController>();
    order->hidesBottomBarWhenPushed = true;
    order->goldDetailModel = _detail;
    // The popup is already off the screen here, but _numlabel still owns the label and its text.
    // "1" is the fallback when no popup was built.
    order->productNum = _numlabel ? _numlabel->text() : "1";
    if (auto navigation = navigationController()) navigation->pushViewController(order, true);
}
