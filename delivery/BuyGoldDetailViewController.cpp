/*
 * Draws a one-piece gold order form and turns its state into an order request. The choices live in
 * members, not in the views, so a new delivery choice, address or store throws the scroll view
 * away and initUI builds it again from them. Each build reads the gold price, works out the fees
 * in grams, lays the rows out downwards and finishes with the money due. Pickers opened by
 * tapGesture report back through the select methods. On submit the form is checked, the password
 * gate runs, and submitGoldRequet sends what orderBody assembles.
 */
#include "delivery/BuyGoldDetailViewController.h"

#include "core/AnswerFields.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "core/YTDecimalObject.h"
#include "delivery/AddressModel.h"
#include "delivery/AddressViewController.h"
#include "delivery/GetGoldDetailModel.h"
#include "delivery/MyScrollView.h"
#include "delivery/QVButton.h"
#include "delivery/StoreGoldViewControllerForGetGold.h"

#include "account/TradePasswordGate.h"
#include "platform/decimal/Decimal.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "trading/AmountInputFilter.h"
#include "trading/CouponModel.h"
#include "trading/CouponViewController.h"
#include "trading/OrderRegistration.h"
#include "trading/OrderRegistrationBody.h"
#include "trading/PayWebViewController.h"
#include "trading/YTBankCardNumViewController.h"

namespace {

using decimal::Decimal;
using json = nlohmann::json;
// Down is used for gold the customer puts in and Up for fees and money due, so a remainder falls
// on the customer's side.
constexpr unsigned kBuyGoldDetailDown = 1;
constexpr unsigned kBuyGoldDetailUp = 2;

std::shared_ptr<ui::Label> buyGoldDetailFormLabel(const ui::Rect& frame, const std::string& text,
                                                  double size = 14) {
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setFont(ui::Font::systemFont(size));
    return label;
}

// Compares values, not characters: "10" is above "9", which a string comparison would reverse.
// Equal values are not above each other, so an amount exactly at a limit passes.
bool above(const std::string& first, const std::string& second) {
    return Decimal::parse(first).compare(Decimal::parse(second)) > 0;
}

} // namespace

std::shared_ptr<BuyGoldDetailViewController> BuyGoldDetailViewController::me() {
    return std::static_pointer_cast<BuyGoldDetailViewController>(self());
}

// The two buttons and the selection must exist before initUI, because express() and addChoiceRows
// read them at once. Express is the starting choice. The gate is given submitGoldRequet as its
// action, so submit() never calls that method directly.
void BuyGoldDetailViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("订单详情");
    _fastMailBtn = QVButton::shareQVButton();
    _selfBtn = QVButton::shareQVButton();
    _selectBtn = _fastMailBtn;
    _cId.clear();
    m_gate = TradePasswordGate::make(baseSelf(), TradePasswordGate::Form::Password,
                                     bindAction(&BuyGoldDetailViewController::submitGoldRequet));
    initUI();
}

void BuyGoldDetailViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    if (_huoQiTF) _huoQiTF->resignFirstResponder();
}

// The delivery choice is kept only as which button _selectBtn points to, so it must always be one
// of these two objects.
bool BuyGoldDetailViewController::express() const {
    return _selectBtn == _fastMailBtn;
}

// The fees in grams at the price: the making charge is per gram of the piece.
void BuyGoldDetailViewController::computeFees() {
    // Needs a product: initUI returns before calling this when goldDetailModel is null.
    const GetGoldDetailModel& product = *goldDetailModel;
    // Six decimals are kept until the division, so that only the final gram figure is cut to
    // three. With labour 15, weight 3.5 and price 480 this gives 52.5, then 52.5 / 480 = 0.109375,
    // rounded up to 0.11 g.
    const std::string labour =
        YTDecimalObject::multiplyWithFirstString(product.labour, product.weight, kBuyGoldDetailUp, 6);
    _gongFei = YTDecimalObject::divideWithFirstString(labour, _currentGoldPrice, kBuyGoldDetailUp, 3);
    // Pick-up sets freight and insurance to "0" rather than leaving the last express values, which
    // would otherwise stay in the total.
    _fastFei = express() ? YTDecimalObject::divideWithFirstString(product.carriage, _currentGoldPrice,
                                                                  kBuyGoldDetailUp, 3)
                         : "0";
    _baoFei = express() ? YTDecimalObject::divideWithFirstString(product.Insureance, _currentGoldPrice,
                                                                 kBuyGoldDetailUp, 3)
                        : "0";
    // Weight and fees are all grams by now, so they can be added directly; a 3.5 g piece with 0.11
    // g of labour and no other fee totals 3.61 g.
    std::string total = YTDecimalObject::addWithFirstString(product.weight, _gongFei, kBuyGoldDetailUp, 3);
    total = YTDecimalObject::addWithFirstString(total, _fastFei, kBuyGoldDetailUp, 3);
    _totalNum = YTDecimalObject::addWithFirstString(total, _baoFei, kBuyGoldDetailUp, 3);
}

// Builds the form from the state; every choice rebuilds it.
void BuyGoldDetailViewController::initUI() {
    // The price is taken once per build and kept in the member, so fees, money due and order body
    // all use the same figure until the next rebuild.
    _currentGoldPrice = UserInfo::shared().m_nowGoldPrice.get();
    const ui::Rect bounds = view()->bounds();
    _scroll = ui::make<MyScrollView>(bounds);
    view()->addSubview(_scroll);
    // Without a product only the empty scroll view is shown. The field, labels and button may then
    // be null, which is why the other methods test them before use.
    if (!goldDetailModel) return;
    computeFees();
    const double width = bounds.width();
    auto pattern = ui::make<ui::ImageView>(ui::Rect{0, 0, width, 7});
    pattern->setImage(ui::Image::named("背景图案"));
    _scroll->addSubview(pattern);
    // Each row method takes its top edge and returns its bottom edge. With the 44-point target row
    // the tops are 7, 61, 161 and 401, and the button lands at 536, so changing a row's height
    // moves everything below it.
    double y = addTargetRow(7, width);
    y = addChoiceRows(y + 10, width);
    y = addProductBlock(y + 10, width);
    y = addCouponAndGoldRows(y + 10, width);
    _submit = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{15, y + 20, width - 30, 44});
    _submit->layer().cornerRadius = 5;
    _submit->setClipsToBounds(true);
    _submit->setBackgroundColor(ui::Color::rgb(234, 110, 9));
    _submit->titleLabel()->setFont(ui::Font::systemFont(15));
    _submit->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&BuyGoldDetailViewController::submit));
    _scroll->addSubview(_submit);
    _scroll->setContentSize({width, _submit->frame().maxY() + 30});
    // Has to come last: it reads the amount field and, through showDue, writes the button title,
    // and both are created above.
    totalMoneyWithHuoQiString(_huoQiTF->text());
}

double BuyGoldDetailViewController::addTargetRow(double y, double width) {
    // The row grows to 90 points for an address because name and phone take one line and the
    // address text follows below.
    const bool address = _updateUIWithNewAddress && _chooseAddress;
    auto row = ui::make<ui::View>(ui::Rect{0, y, width, address ? 90.0 : 44.0});
    row->setBackgroundColor(ui::Color::whiteColor());
    row->setTag(kTargetRowTag);
    row->addGestureRecognizer(ui::make<ui::TapGestureRecognizer>(
        bindGesture(&BuyGoldDetailViewController::tapGesture, kTargetRowTag)));
    auto pin = ui::make<ui::ImageView>(ui::Rect{15, 12, 16, 20});
    pin->setImage(ui::Image::named("定位"));
    row->addSubview(pin);
    std::string text = express() ? "请选择地址" : "请选择门店";
    // A store name is shown only in pick-up mode; the record stays in _chooseStoreDic and is read
    // again on each rebuild.
    if (_updateUIWithNewStore && !express()) text = AnswerFields::text(_chooseStoreDic, "name");
    if (address) text = _chooseAddress->name + "  " + _chooseAddress->phone + "\n" + _chooseAddress->address;
    _chooseLab = buyGoldDetailFormLabel({40, 0, width - 55, row->frame().height()}, text);
    _chooseLab->setNumberOfLines(0);
    row->addSubview(_chooseLab);
    _scroll->addSubview(row);
    return row->frame().maxY();
}

double BuyGoldDetailViewController::addChoiceRows(double y, double width) {
    // Unlike the other rows, these buttons are reused across rebuilds, since _selectBtn identifies
    // the choice by object. Their frame, image and handler are therefore set afresh each time.
    for (const auto& [button, title, tag] :
         {std::tuple{_fastMailBtn, "快递", kExpressTag}, std::tuple{_selfBtn, "自提", kPickUpTag}}) {
        button->setFrame({0, y, width, 44});
        button->setBackgroundColor(ui::Color::whiteColor());
        button->setTitle(title);
        button->setTitleColor(ui::Color::black());
        button->titleLabel()->setFont(ui::Font::systemFont(14));
        button->setTag(tag);
        button->setImage(ui::Image::named(button == _selectBtn ? "选择" : "不选择"));
        // Without this, each rebuild would add one more btnCLick handler to the same button.
        button->removeAllTargets();
        button->addTarget(ui::ControlEvent::TouchUpInside,
                          bindAction(&BuyGoldDetailViewController::btnCLick, tag));
        _scroll->addSubview(button);
        y += 45;
    }
    return y;
}

double BuyGoldDetailViewController::addProductBlock(double y, double width) {
    auto block = ui::make<ui::View>(ui::Rect{0, y, width, 230});
    block->setBackgroundColor(ui::Color::whiteColor());
    auto picture = ui::make<ui::ImageView>(ui::Rect{15, 10, 90, 60});
    kits::ImageLoader::shared().setImage(picture, goldDetailModel->pic, ui::Image::named("pic_default"));
    block->addSubview(picture);
    block->addSubview(buyGoldDetailFormLabel({115, 10, width - 130, 20}, goldDetailModel->name, 15));
    // Shows the gram figures computeFees has just stored. The six lines start at 80 and step by
    // 24, so the last ends at 220 inside the 230-point block; a seventh would need a taller block.
    const std::pair<const char*, std::string> lines[] = {
        {"产品:", goldDetailModel->weight + "g"},
        {"工费:", _gongFei + "g"},
        {"快递费:", _fastFei + "g"},
        {"保费:", _baoFei + "g"},
        {"数量:", "*1"},
        {"合计:", _totalNum + "g"},
    };
    double lineY = 80;
    for (const auto& [caption, value] : lines) {
        block->addSubview(buyGoldDetailFormLabel({15, lineY, 80, 20}, caption));
        auto shown = buyGoldDetailFormLabel({95, lineY, width - 110, 20}, value);
        shown->setTextAlignment(ui::TextAlignment::Right);
        block->addSubview(shown);
        lineY += 24;
    }
    _scroll->addSubview(block);
    return block->frame().maxY();
}

double BuyGoldDetailViewController::addCouponAndGoldRows(double y, double width) {
    auto coupon = ui::make<ui::View>(ui::Rect{0, y, width, 44});
    coupon->setBackgroundColor(ui::Color::whiteColor());
    coupon->setTag(kCouponRowTag);
    coupon->addGestureRecognizer(ui::make<ui::TapGestureRecognizer>(
        bindGesture(&BuyGoldDetailViewController::tapGesture, kCouponRowTag)));
    coupon->addSubview(buyGoldDetailFormLabel({15, 0, 80, 44}, "抵用券"));
    // The text comes from _couponText because the label itself is replaced on every build.
    _couponLab = buyGoldDetailFormLabel({95, 0, width - 140, 44}, _couponText);
    _couponLab->setTextAlignment(ui::TextAlignment::Right);
    coupon->addSubview(_couponLab);
    auto arrow = ui::make<ui::ImageView>(ui::Rect{width - 35, 12, 20, 20});
    arrow->setImage(ui::Image::named("箭头"));
    coupon->addSubview(arrow);
    _scroll->addSubview(coupon);

    auto gold = ui::make<ui::View>(ui::Rect{0, coupon->frame().maxY() + 1, width, 70});
    gold->setBackgroundColor(ui::Color::whiteColor());
    gold->addSubview(buyGoldDetailFormLabel({15, 5, 100, 30}, "使用活期金 "));
    gold->addSubview(buyGoldDetailFormLabel(
        {15, 35, width - 30, 30}, "可用活期金" + UserInfo::shared().m_gold_active.value_or("0") + "克", 13));
    // The typed grams are read from the old field before it is replaced; otherwise choosing an
    // address or store would wipe them. The first build has no field and starts empty.
    const std::string typed = _huoQiTF ? _huoQiTF->text() : std::string();
    _huoQiTF = ui::make<ui::TextField>(ui::Rect{width - 140, 5, 100, 30});
    _huoQiTF->keyboardType = ui::KeyboardType::DecimalPad;
    _huoQiTF->setText(typed);
    _huoQiTF->setDelegate(me());
    gold->addSubview(_huoQiTF);
    gold->addSubview(buyGoldDetailFormLabel({width - 35, 5, 20, 30}, "克"));
    _scroll->addSubview(gold);
    return gold->frame().maxY();
}

// The old scroll view is taken out first, since initUI always adds a new one and the two would lie
// on top of each other.
void BuyGoldDetailViewController::updateUI() {
    if (_scroll) _scroll->removeFromSuperview();
    initUI();
}

void BuyGoldDetailViewController::tapGesture(int tag) {
    auto navigation = navigationController();
    if (!navigation) return;
    if (tag == kCouponRowTag) {
        auto picker = ui::make<CouponViewController>();
        picker->fromType = 2;
        picker->delegate = me();
        // The picker receives the figures as they stand at the tap: the total grams with a "g"
        // suffix and the money due after any current gold or coupon already applied.
        picker->paramDic = {{"productType", "3"},
                            {"productId", goldDetailModel ? goldDetailModel->gId : ""},
                            {"weight", _totalNum + "g"},
                            {"money", _totalMoney},
                            {"goldPrice", _currentGoldPrice}};
        picker->hidesBottomBarWhenPushed = true;
        navigation->pushViewController(picker, true);
        return;
    }
    // The same row opens the address list for express and the store list for pick-up; the answer
    // arrives later in selectAddressWithModel or selectStoreWithModel.
    if (express()) {
        auto picker = ui::make<AddressViewController>();
        picker->chooseAddress = true;
        picker->delegate = me();
        picker->hidesBottomBarWhenPushed = true;
        navigation->pushViewController(picker, true);
    } else {
        auto picker = ui::make<StoreGoldViewControllerForGetGold>();
        picker->delegate = me();
        picker->hidesBottomBarWhenPushed = true;
        navigation->pushViewController(picker, true);
    }
}

void BuyGoldDetailViewController::btnCLick(int tag) {
    auto tapped = tag == kExpressTag ? _fastMailBtn : _selfBtn;
    // Tapping the choice already active must change nothing, as the steps below drop the coupon
    // and the typed grams.
    if (tapped == _selectBtn) return;
    _selectBtn = tapped;
    _updateUIWithNewAddress = false;
    if (tag == kExpressTag) _updateUIWithNewStore = false;
    // Switching delivery changes the fees and so the total, so the coupon and current gold chosen
    // against the old total are cleared before the rebuild.
    _usePacketMoney = "0";
    _cId.clear();
    _couponText = "无";
    if (_huoQiTF) _huoQiTF->setText("");
    updateUI();
}

void BuyGoldDetailViewController::selectAddressWithModel(const std::shared_ptr<AddressModel>& model) {
    _chooseAddress = model;
    _updateUIWithNewAddress = true;
    // A full rebuild is needed, not just a new label text, because the row's height changes and
    // moves all rows below.
    updateUI();
}

void BuyGoldDetailViewController::selectStoreWithModel(const StoreRecord& store) {
    _chooseStoreDic = store;
    _updateUIWithNewAddress = false;
    _updateUIWithNewStore = true;
    updateUI();
}

// The chosen coupon stays through later rebuilds, its text and its money with it.
void BuyGoldDetailViewController::selectCouponWithModel(const std::shared_ptr<CouponModel>& model) {
    // A null model and a model without an id both mean no coupon.
    _cId = model ? model->cId.value_or("") : "";
    const std::string cost = model ? model->cost.value_or("") : "";
    // Past this test the id is not empty, so the model cannot be null and the other branches may
    // dereference it.
    if (_cId.empty()) {
        _couponText = "无";
        _usePacketMoney = "0";
    } else if (model->couponType.value_or("") == "3") {
        // Type "3" holds its cost as a fraction, shown in tenths: "0.95" becomes 9.5折.
        const std::string tenths =
            YTDecimalObject::multiplyWithFirstString(cost, "10", kBuyGoldDetailDown, 2);
        _couponText = tenths + "折";
        _usePacketMoney = model->realValue.value_or("0");
    } else {
        _couponText = "-" + cost + (model->costType.value_or("") == "0" ? "克" : "元");
        _usePacketMoney = model->realValue.value_or("0");
    }
    if (_couponLab) _couponLab->setText(_couponText);
    // The grams are emptied and the due recomputed for none, because the amount allowed depends on
    // the coupon.
    if (_huoQiTF) _huoQiTF->setText("");
    totalMoneyWithHuoQiString("");
}

void BuyGoldDetailViewController::totalMoneyWithHuoQiString(const std::string& text) {
    std::string grams = text.empty() ? "0" : text;
    // An unreadable amount leaves _totalMoney and the button title as they were.
    if (Decimal::parse(grams).isNaN()) {
        UntitlyFile::showTosta("请输入正确数字", kToastSeconds);
        return;
    }
    const std::string balance = UserInfo::shared().m_gold_active.value_or("0");
    if (above(grams, balance)) {
        UntitlyFile::showTosta("您最多可用活期金为" + balance, kToastSeconds);
        grams = balance;
    }
    // After both caps grams is the smallest of the typed amount, the balance and the order's
    // total.
    if (above(grams, _totalNum)) grams = _totalNum;
    const std::string inGold =
        YTDecimalObject::multiplyWithFirstString(grams, _currentGoldPrice, kBuyGoldDetailDown, 2);
    // Without a coupon the grams left are priced: (10.5 − 2) × 480 = 4080. With one, the coupon's
    // money is the starting sum and the gold's value comes off it: 4500 − 2 × 480 = 3540.
    _totalMoney =
        _cId.empty() ? YTDecimalObject::multiplyWithFirstString(
                           YTDecimalObject::subtractWithFirstString(_totalNum, grams, kBuyGoldDetailDown, 3),
                           _currentGoldPrice, kBuyGoldDetailUp, 2)
                     : YTDecimalObject::subtractWithFirstString(_usePacketMoney, inGold, kBuyGoldDetailUp, 2);
    // Gold worth more than the coupon's money would make the sum negative; nothing is then due.
    if (Decimal::parse(_totalMoney).sign() < 0) _totalMoney = "0";
    showDue();
}

void BuyGoldDetailViewController::showDue() {
    if (!_submit) return;
    const Decimal due = Decimal::parse(_totalMoney);
    // A sum that is not a number is shown as dashes instead of a price.
    _submit->setTitle("需支付" + (due.isNaN() ? std::string("— —") : due.toFixed(2)) + "元");
}

bool BuyGoldDetailViewController::textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                                                  const std::string& replacement) {
    std::optional<std::string> result = AmountInputFilter::apply(field.text(), range, replacement, {3, ""});
    if (!result) return false;
    const std::string balance = UserInfo::shared().m_gold_active.value_or("0");
    if (Decimal::parse(balance).isZero() || Decimal::parse(balance).isNaN()) {
        UntitlyFile::showTosta("当前暂无可用活期金", kToastSeconds);
        return false;
    }
    std::string limit;
    if (above(*result, balance)) limit = balance;
    // Keeps the smaller limit: typing 9 with a balance of 5 and a total of 3.2 sets 5 first and
    // then 3.2. An empty limit means the edit fits.
    if (above(*result, _totalNum) && (limit.empty() || above(limit, _totalNum))) limit = _totalNum;
    if (!_cId.empty()) {
        const std::string worth =
            YTDecimalObject::multiplyWithFirstString(*result, _currentGoldPrice, kBuyGoldDetailUp, 2);
        if (above(worth, _usePacketMoney))
            limit = YTDecimalObject::divideWithFirstString(_usePacketMoney, _currentGoldPrice,
                                                           kBuyGoldDetailDown, 3);
    }
    if (!limit.empty()) {
        // The capped text is written here, so false is returned to stop the pending edit from
        // replacing it. Rounding down keeps the text from passing the limit.
        field.setText(Decimal::parse(limit).toFixed(3, decimal::RoundingMode::Down));
        totalMoneyWithHuoQiString(field.text());
        return false;
    }
    // The field still holds its old text at this point, so the sum is made from the filtered
    // result instead.
    totalMoneyWithHuoQiString(*result);
    return true;
}

void BuyGoldDetailViewController::touchesBegan(const ui::Touch& touch) {
    BaseViewController::touchesBegan(touch);
    if (_huoQiTF) _huoQiTF->resignFirstResponder();
}

void BuyGoldDetailViewController::submit() {
    if (express() && !_chooseAddress) {
        UntitlyFile::showTosta("请选择配送地址", kToastSeconds);
        return;
    }
    if (!express() && !_updateUIWithNewStore) {
        UntitlyFile::showTosta("请选择自提门店", kToastSeconds);
        return;
    }
    // Stops the order before the password step when there is no product, no readable sum or no
    // positive price.
    if (!goldDetailModel || Decimal::parse(_totalMoney).isNaN() ||
        Decimal::parse(_currentGoldPrice).sign() <= 0) {
        UntitlyFile::showTosta("再好的软件没有网络也是不行的哦", kToastSeconds);
        return;
    }
    m_gate->run();
}

json BuyGoldDetailViewController::orderBody() const {
    const UserInfo& info = UserInfo::shared();
    const std::string money = Decimal::parse(_totalMoney).toFixed(2);
    const std::string typed = _huoQiTF ? _huoQiTF->text() : std::string();
    json body = OrderRegistrationBody::common("3", _currentGoldPrice, _cId, money, "提金产品");
    body.erase("netMoney");
    body["originalPrice"] = money;
    body["currentPrice"] = money;
    // All three price fields carry the same amount due, with two decimals.
    body["money"] = money;
    body["goldNum"] = Decimal::parse(_totalNum).toFixed(3, decimal::RoundingMode::Down);
    // An empty field is sent as "0", not as an empty text.
    body["activeGoldNum"] = UntitlyFile::isEmpty(typed) ? "0" : typed;
    body["isUserProductZk"] = "";
    body["sxfRate"] = "";
    body["productId"] = goldDetailModel ? goldDetailModel->gId : "";
    body["productNum"] = "1";
    body["takeType"] = express() ? "2" : "1";
    body["amount"] = "1";
    body["identitytype"] = "1";
    // One key serves both modes: the address id for express, the store's id for pick-up.
    body["addressId"] =
        express() ? (_chooseAddress ? _chooseAddress->aId : "") : AnswerFields::text(_chooseStoreDic, "id");
    // These are grams, not money, for example "labour:0.11,carrige:0.03,insureance:0".
    body["cont"] = "labour:" + _gongFei + ",carrige:" + _fastFei + ",insureance:" + _baoFei;
    body["identityid"] = info.m_userid;
    body["terminaltype"] = "0";
    body["terminalid"] = info.m_deviceToken;
    body["fcallbackurl"] = PayWebViewController::kEndMarker;
    return body;
}

void BuyGoldDetailViewController::submitGoldRequet() {
    // Built once before the branch, so direct registration and the bank-card page receive the same
    // order.
    const json body = orderBody();
    if (!OrderRegistration::needsBankCard()) {
        OrderRegistration::registerOrder(*this, body, "提金支付");
        return;
    }
    auto card = ui::make<YTBankCardNumViewController>();
    card->dataDic = body;
    if (auto navigation = navigationController()) navigation->pushViewController(card, true);
}
