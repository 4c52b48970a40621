/*
 * Runs the page on which a customer orders gold for delivery or pickup, from the choices down to
 * the order request. The rows are built once; the choices made on pushed screens and the typed
 * amount are kept in members, sums() turns them into a fresh DeliveryOrderSums, and showSums()
 * writes the results into the rows. A change of coupon, method or current-gold switch therefore
 * clears the typed amount first and redraws afterwards. The next button goes through submit() and
 * the trade-password gate to submitGoldRequet(), which sends what orderBody() gathers from the
 * same members.
 */
#include "delivery/YTExtractGoldDetialViewController.h"

#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "core/YTDecimalObject.h"
#include "delivery/AddressModel.h"
#include "delivery/AddressViewController.h"
#include "delivery/GetGoldDetailModel.h"
#include "delivery/StoreGoldViewControllerForGetGold.h"
#include "delivery/YTExpressageMaseegeTableViewCell.h"
#include "delivery/YTExtractWayViewController.h"
#include "delivery/YTExtrctGoldTableViewCell.h"
#include "delivery/YTImageAndPriceTableViewCell.h"

#include "account/TradePasswordGate.h"
#include "core/AnswerFields.h"
#include "platform/decimal/Decimal.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Toolbar.h"
#include "trading/AmountInputFilter.h"
#include "trading/CouponModel.h"
#include "trading/CouponQueryParams.h"
#include "trading/CouponViewController.h"
#include "trading/DoneKeyboardBar.h"
#include "trading/OrderRegistration.h"
#include "trading/OrderRegistrationBody.h"
#include "trading/YTCouponTableViewCell.h"
#include "trading/YTCurrentGoldPaymentTableViewCell.h"
#include "trading/YTInputCurrentGoldTableViewCell.h"
#include "trading/YTNetGramTableViewCell.h"
#include "trading/YTNetMoneyView.h"

#include <algorithm>

namespace {

using json = nlohmann::json;

// The values double as section indexes from top to bottom, and kSectionCount, being last, comes
// out as 7. A new section belongs before it and needs its own case in cellForRow(), whose default
// hands out the net-gram row.
enum ExtractGoldDetialSection {
    kTarget,
    kProduct,
    kMethod,
    kCoupon,
    kCurrentGold,
    kBreakdown,
    kNetGram,
    kSectionCount
};
constexpr double kExtractGoldDetialBarHeight = 50;

double extractGoldDetialScreenWidth() {
    return ui::DeviceProfile::current().applicationFrame().width();
}

// Serves the rows that have no cell class of their own; Cell must be constructible from a style
// and an identifier.
template <class Cell> std::shared_ptr<Cell> extractGoldDetialPlainCell(const char* identifier) {
    auto cell = ui::make<Cell>(ui::TableViewCellStyle::Value1, identifier);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    return cell;
}

} // namespace

std::shared_ptr<YTExtractGoldDetialViewController> YTExtractGoldDetialViewController::me() {
    return std::static_pointer_cast<YTExtractGoldDetialViewController>(self());
}

void YTExtractGoldDetialViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("订单详情");
    view()->setBackgroundColor(ui::Color{0.95, 0.95, 0.97});
    // The price is taken once, as the page loads. The sums, the coupon query, the delivery-method
    // screen and the order body all use this one value, so they agree with each other.
    nowPrice = UserInfo::shared().m_nowGoldPrice.get();
    // A missing balance enters the addition as an empty string. A "NaN" result is replaced by "0",
    // so the balance text and the sums get a number to work with.
    activeGold =
        YTDecimalObject::addWithFirstString(UserInfo::shared().m_gold_active.value_or(""), "0", 1, 3);
    if (activeGold == "NaN") activeGold = "0";
    // The gate gets the sending step as its action here; submit() only starts the gate and never
    // sends by itself.
    m_gate = TradePasswordGate::make(baseSelf(), TradePasswordGate::Form::Password,
                                     bindAction(&YTExtractGoldDetialViewController::submitGoldRequet));
    // initUI() has to come first: showSums() writes into labels that exist only once makeCells()
    // has run. It also fills in the product, so goldDetailModel and productNum should be set
    // before the view loads.
    initUI();
    showSums();
}

void YTExtractGoldDetialViewController::initUI() {
    const double width = extractGoldDetialScreenWidth();
    const double height = view()->bounds().height();
    // The table starts one point above the view, which hides the 1-high header of the first
    // section. In a view 568 high it is 454 high, and the bar below it starts at 454 and ends at
    // 504.
    tableView = ui::make<ui::TableView>(ui::Rect{0, -1, width, height - 64 - kExtractGoldDetialBarHeight},
                                        ui::TableViewStyle::Grouped);
    tableView->alwaysBounceVertical = true;
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->sectionFooterHeight = 0;
    // This extra recognizer only closes the keyboard while the table is dragged. It needs this
    // page as its delegate, because gestureRecognizerShouldRecognizeSimultaneously() is what lets
    // it work alongside the table's own scrolling.
    auto pan = std::make_shared<ui::PanGestureRecognizer>(
        bindGesture(&YTExtractGoldDetialViewController::tableDragged));
    pan->setDelegate(me());
    tableView->addGestureRecognizer(pan);
    // The cells must exist before the table gets its data source, since cellForRow() hands out
    // these members and creates nothing itself.
    makeCells();
    tableView->setDataSource(me());
    tableView->setDelegate(me());
    view()->addSubview(tableView);

    netMoneyView = ui::make<YTNetMoneyView>(
        ui::Rect{0, height - 64 - kExtractGoldDetialBarHeight, width, kExtractGoldDetialBarHeight},
        bindAction(&YTExtractGoldDetialViewController::nextBtnClick));
    netMoneyView->setBackgroundColor(ui::Color::whiteColor());
    netMoneyLabel = netMoneyView->netMoneyLabel;
    view()->addSubview(netMoneyView);
}

// Every row is made once, so the page can write its sums into the rows whether they are on screen
// or not.
void YTExtractGoldDetialViewController::makeCells() {
    const double width = extractGoldDetialScreenWidth();
    m_addressSelectCell = extractGoldDetialPlainCell<ui::TableViewCell>("addressSelectCell");
    m_addressSelectCell->imageView()->setImage(ui::Image::named("定位"));
    m_addressSelectCell->textLabel()->setFont(ui::Font::systemFont(15));
    m_addressSelectCell->textLabel()->setTextColor(ui::Color::gray());
    m_expressageCell = ui::make<YTExpressageMaseegeTableViewCell>();
    m_expressageCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    m_productCell = ui::make<YTImageAndPriceTableViewCell>();
    m_productCell->selectionStyle = ui::TableViewCellSelectionStyle::None;

    m_extractTypeCell = extractGoldDetialPlainCell<ui::TableViewCell>("extractTypeCell");
    m_extractTypeCell->accessoryType = ui::TableViewCellAccessoryType::DisclosureIndicator;
    m_extractTypeCell->textLabel()->setText("提货方式");
    // On a width of 320 the label runs from 100 to 280, leaving the title free on the left and 40
    // points for the disclosure arrow on the right.
    extractTypeLabel = ui::make<ui::Label>(ui::Rect{100, 10, width - 140, 24});
    extractTypeLabel->setTextColor(ui::Color::darkGray());
    extractTypeLabel->setTextAlignment(ui::TextAlignment::Right);
    extractTypeLabel->setAdjustsFontSizeToFitWidth(true);
    m_extractTypeCell->addSubview(extractTypeLabel);

    m_couponCell = ui::make<YTCouponTableViewCell>(ui::TableViewCellStyle::Value1);
    m_couponCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    m_couponCell->accessoryType = ui::TableViewCellAccessoryType::DisclosureIndicator;
    m_couponCell->textLabel()->setText("优惠券");
    couponShowLabel = m_couponCell->couponShowLabel();

    m_paymentCell = ui::make<YTCurrentGoldPaymentTableViewCell>(ui::TableViewCellStyle::Value1);
    m_paymentCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    m_paymentCell->textLabel()->setText("活期金");
    currentGoldSwitch = m_paymentCell->currentGoldSwitch();
    currentGoldSwitch->addTarget(ui::ControlEvent::ValueChanged,
                                 bindAction(&YTExtractGoldDetialViewController::currentGoldSwitchIsChanged));

    m_inputCell = ui::make<YTInputCurrentGoldTableViewCell>(ui::TableViewCellStyle::Value1);
    m_inputCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    m_inputCell->setBackgroundColor(ui::Color{0.97, 0.97, 0.97});
    maxUseGoldLabel = m_inputCell->maxUseGoldLabel();
    inputMaxUseGoldTextField = m_inputCell->inputMaxUseGoldTextField();
    // As the field's delegate, this page sees each edit before it is applied, which is how the cap
    // on the amount is enforced.
    inputMaxUseGoldTextField->setDelegate(me());
    inputMaxUseGoldTextField->inputAccessoryView =
        DoneKeyboardBar::make(bindAction(&YTExtractGoldDetialViewController::didClickButtonDone));

    m_breakdownCell = ui::make<YTExtrctGoldTableViewCell>();
    m_breakdownCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    m_netGramCell = ui::make<YTNetGramTableViewCell>();
    m_netGramCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    m_netGramCell->textLabel()->setText("实付克重");
    netGramLabel = m_netGramCell->netGramLabel();
}

// Builds the calculation anew from the current members on each call, so no cached sum can go
// stale. The amount typed is not part of it: usedGold is passed separately to netGram(),
// netMoney() and isComputable(), and the cap from maxUseGold() does not move while the customer
// types.
DeliveryOrderSums YTExtractGoldDetialViewController::sums() const {
    // Stands in while there is no product. Being static, it outlives the returned object, so a
    // reference kept to it would stay valid.
    static const GetGoldDetailModel kNoProduct;
    DeliveryOrderSums result(goldDetailModel ? *goldDetailModel : kNoProduct, productNum, nowPrice,
                             activeGold);
    // Only extractType 0, delivery, brings in the express fee; any other value is treated as
    // pickup.
    result.setExpress(extractType == 0);
    result.setCoupon({couponCId, couponRealValue, couponFavorableG});
    return result;
}

std::string YTExtractGoldDetialViewController::calculateProductCostMoneyAndGram() {
    const DeliveryOrderSums order = sums();
    return order.totalProductPrice() + "元(折合" + order.totalProductGram() + "克)";
}

std::string YTExtractGoldDetialViewController::calculateExpressageCost() {
    const DeliveryOrderSums order = sums();
    return "快递 " + order.expressageMoney() + "元(折合" + order.expressageGram() + "克)";
}

// Has to run after each change to the method, the coupon or usedGold, because the labels do not
// follow the members by themselves. Without a product the picture and name stay untouched, while
// the figures are still written from the empty product.
void YTExtractGoldDetialViewController::showSums() {
    const DeliveryOrderSums order = sums();
    if (goldDetailModel) {
        kits::ImageLoader::shared().setImage(m_productCell->productimageView(), goldDetailModel->pic,
                                             ui::Image::named("pic_default"));
        m_productCell->productNameLabel()->setText(goldDetailModel->name);
    }
    // With "300" from productPrice() and a productNum of "2" this reads "300元X2"; the line below
    // it carries the total.
    m_productCell->productNumLabel()->setText(order.productPrice() + "元X" + productNum);
    m_productCell->productPriceLadel()->setText(calculateProductCostMoneyAndGram());
    extractTypeLabel->setText(extractType == 0 ? calculateExpressageCost() : "自提");
    m_paymentCell->allCurrentGoldLabel()->setText("共有" + activeGold + "活期金可用");
    // More than display: textFieldShouldChangeCharacters() reads the cap back from this label, so
    // it must hold the bare number without a unit.
    maxUseGoldLabel->setText(order.maxUseGold());
    m_breakdownCell->totalGramCalculateLabel()->setText(order.totalProductGram());
    m_breakdownCell->costGramCalculateLabel()->setText(extractType == 0 ? order.expressageGram() : "0");
    // A coupon counts as chosen when its id is not empty. A favorable weight of "0.5" then shows
    // as "-0.5", the minus being added for display only.
    m_breakdownCell->couponCalculateLabel()->setText(couponCId.empty() ? "0" : "-" + couponFavorableG);
    m_breakdownCell->currentCalculatelabel()->setText(usedGold);
    netGramLabel->setText(order.netGram(usedGold));
    netMoneyLabel->setText(order.netMoney(usedGold));
}

// Clears the number used in the sums and the text in the field together; orderBody() sends the
// field's text while the net sums use usedGold, so the two must not drift apart. Callers run
// showSums() afterwards.
void YTExtractGoldDetialViewController::resetAmount() {
    usedGold = "0";
    inputMaxUseGoldTextField->setText("");
}

// --- The table ---

int YTExtractGoldDetialViewController::numberOfSections(ui::TableView&) {
    return kSectionCount;
}

int YTExtractGoldDetialViewController::numberOfRows(ui::TableView&, int section) {
    // The second row, the amount field, exists only while the switch is on, so the table must be
    // reloaded whenever currentGoldSwitchIsON changes.
    return section == kCurrentGold && currentGoldSwitchIsON ? 2 : 1;
}

double YTExtractGoldDetialViewController::heightForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    switch (indexPath.section) {
    case kTarget:
        return selectAddressType == 1 ? YTExpressageMaseegeTableViewCell::kHeight : 44;
    case kProduct:
        return YTImageAndPriceTableViewCell::kHeight;
    case kCurrentGold:
        return indexPath.row == 1 ? 70 : 44;
    case kBreakdown:
        return YTExtrctGoldTableViewCell::kHeight;
    default:
        return 44;
    }
}

double YTExtractGoldDetialViewController::heightForHeader(ui::TableView&, int section) {
    return section == kTarget ? 1 : 15;
}

double YTExtractGoldDetialViewController::heightForFooter(ui::TableView&, int) {
    return 0.01;
}

// selectAddressType decides what the first row shows: 1 is a delivery address, 2 a store, and 0
// nothing chosen yet, which gives the prompt that fits extractType.
std::shared_ptr<ui::TableViewCell> YTExtractGoldDetialViewController::targetCell() {
    if (selectAddressType == 1 && addressModel) {
        m_expressageCell->expressageNameLabel()->setText(addressModel->name);
        m_expressageCell->expressagePhoneLabel()->setText(addressModel->phone);
        m_expressageCell->expressageDetailAddressLabel()->setText(addressModel->address);
        return m_expressageCell;
    }
    const bool store = selectAddressType == 2;
    // The same cell serves as prompt and as store row, so arrow and text are both set on each
    // pass; otherwise a store row would keep the arrow of the prompt.
    m_addressSelectCell->accessoryType =
        store ? ui::TableViewCellAccessoryType::None : ui::TableViewCellAccessoryType::DisclosureIndicator;
    m_addressSelectCell->textLabel()->setText(store              ? AnswerFields::text(storeDic, "name")
                                              : extractType == 0 ? "请选择收货地址"
                                                                 : "请选择门店");
    return m_addressSelectCell;
}

std::shared_ptr<ui::TableViewCell>
YTExtractGoldDetialViewController::cellForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    switch (indexPath.section) {
    case kTarget:
        return targetCell();
    case kProduct:
        return m_productCell;
    case kMethod:
        return m_extractTypeCell;
    case kCoupon:
        return m_couponCell;
    case kCurrentGold:
        // The cast gives both branches a common type; shared pointers to two different cell
        // classes would not compile in one conditional expression.
        return indexPath.row == 0 ? std::static_pointer_cast<ui::TableViewCell>(m_paymentCell) : m_inputCell;
    case kBreakdown:
        return m_breakdownCell;
    default:
        return m_netGramCell;
    }
}

void YTExtractGoldDetialViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    // Closing the keyboard comes before anything else, so a tap on a row that opens no screen
    // still ends the editing.
    view()->endEditing(true);
    table.deselectRow(indexPath, true);
    auto navigation = navigationController();
    if (!navigation) return;
    // The method decides which picker the first row opens. Both report back through this page as
    // their delegate, in selectAddressWithModel() or selectStoreWithModel().
    if (indexPath.section == kTarget && extractType == 0) {
        auto picker = ui::make<AddressViewController>();
        picker->chooseAddress = true;
        picker->delegate = me();
        picker->hidesBottomBarWhenPushed = true;
        navigation->pushViewController(picker, true);
    } else if (indexPath.section == kTarget) {
        auto picker = ui::make<StoreGoldViewControllerForGetGold>();
        picker->delegate = me();
        picker->hidesBottomBarWhenPushed = true;
        navigation->pushViewController(picker, true);
    } else if (indexPath.section == kMethod) {
        auto way = ui::make<YTExtractWayViewController>();
        // The method screen works on the values handed over here and changes nothing on this page
        // until it calls extractTypeBlock, which leads to extractTypeChosen().
        way->goldDetailModel = goldDetailModel;
        way->productNum = productNum;
        way->extractType = extractType;
        way->nowPrice = nowPrice;
        way->extractTypeBlock = bindBlock(&YTExtractGoldDetialViewController::extractTypeChosen);
        navigation->pushViewController(way, true);
    } else if (indexPath.section == kCoupon) {
        couponBtnPressed();
    }
}

// --- Choices ---

void YTExtractGoldDetialViewController::selectAddressWithModel(const std::shared_ptr<AddressModel>& model) {
    addressModel = model;
    selectAddressType = 1;
    tableView->reloadData();
}

void YTExtractGoldDetialViewController::selectStoreWithModel(const StoreRecord& store) {
    storeDic = store;
    selectAddressType = 2;
    tableView->reloadData();
}

void YTExtractGoldDetialViewController::couponBtnPressed() {
    auto picker = ui::make<CouponViewController>();
    picker->fromType = 2;
    picker->delegate = me();
    picker->paramDic = CouponQueryParams::make("3", goldDetailModel ? goldDetailModel->gId : "", "1",
                                               sums().totalProductPrice(), nowPrice);
    picker->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

// A null model, or one without an id, means no coupon: the three fields become empty and the row
// reads "未使用". The amount is cleared because the coupon belongs to the sums from which the cap is
// taken anew.
void YTExtractGoldDetialViewController::selectCouponWithModel(const std::shared_ptr<CouponModel>& model) {
    couponCId = model ? model->cId.value_or("") : "";
    couponRealValue = model ? model->realValue.value_or("") : "";
    couponFavorableG = model ? model->favorableG.value_or("") : "";
    couponShowLabel->setText(couponCId.empty() ? "未使用" : "-" + couponFavorableG + "克");
    resetAmount();
    showSums();
}

void YTExtractGoldDetialViewController::currentGoldSwitchIsChanged() {
    currentGoldSwitchIsON = currentGoldSwitch->isOn();
    // Set once and never reset here: after the switch has been on, the order carries the amount
    // field even if the switch is off again.
    if (currentGoldSwitchIsON) m_amountRowMade = true;
    resetAmount();
    showSums();
    tableView->reloadData();
}

// The delivery-method screen's "确定": the target must be chosen again and the amount typed again.
void YTExtractGoldDetialViewController::extractTypeChosen(int type) {
    // The old address or store stays in its member, but with 0 here targetCell() shows the prompt
    // again and submit() refuses to go on.
    selectAddressType = 0;
    extractType = type;
    resetAmount();
    showSums();
    tableView->reloadData();
}

// --- The amount of current gold ---

bool YTExtractGoldDetialViewController::textFieldShouldChangeCharacters(ui::TextField& field,
                                                                        ui::TextRange range,
                                                                        const std::string& replacement) {
    // The filter returns the text as it would be after the edit, or nothing when the edit is not
    // allowed; in that case field and sums stay as they were.
    std::optional<std::string> result = AmountInputFilter::apply(field.text(), range, replacement, {3, ""});
    if (!result) return false;
    const std::string most = maxUseGoldLabel->text();
    // Reaching the cap counts as well as passing it. With a cap of "1.200" and "1" in the field,
    // typing "3" would give 13, so the field is set to "1.200". False is returned because the text
    // is already in place and the edit must not be applied on top of it.
    if (!result->empty() && decimal::Decimal::parse(*result).compare(decimal::Decimal::parse(most)) >= 0) {
        field.setText(most);
        usedGold = most;
        showSums();
        return false;
    }
    // An emptied field counts as "0", so the sums always get a number rather than an empty string.
    usedGold = result->empty() ? "0" : *result;
    showSums();
    return true;
}

void YTExtractGoldDetialViewController::textFieldDidBeginEditing(ui::TextField&) {
    // Scrolls to the end, where the amount row and the sums are. Content 600 high in a table of
    // 454 gives an offset of 146; shorter content would give a negative one, which max() turns
    // into 0.
    const double bottom = tableView->contentSize().height - tableView->bounds().height();
    tableView->setContentOffset({0, std::max(0.0, bottom)}, true);
}

bool YTExtractGoldDetialViewController::gestureRecognizerShouldRecognizeSimultaneously(
    ui::GestureRecognizer&, ui::GestureRecognizer& other) {
    // Agrees only when the other recognizer sits on a table; for other views the cast yields null
    // and the two do not run together.
    return std::dynamic_pointer_cast<ui::TableView>(other.view()) != nullptr;
}

void YTExtractGoldDetialViewController::touchesBegan(const ui::Touch& touch) {
    BaseViewController::touchesBegan(touch);
    view()->endEditing(true);
}

// Only closes the keyboard; usedGold has already followed each accepted edit, so nothing needs to
// be taken over here.
void YTExtractGoldDetialViewController::didClickButtonDone() {
    inputMaxUseGoldTextField->resignFirstResponder();
}

void YTExtractGoldDetialViewController::tableDragged() {
    tableView->endEditing(true);
}

// --- Submitting ---

void YTExtractGoldDetialViewController::nextBtnClick() {
    submit();
}

// No order goes out whose sums could not be computed (no price yet, or a product field that is no
// number): the customer sees the home tab's notice instead.
void YTExtractGoldDetialViewController::submit() {
    // The target is checked first, so a customer who has not chosen one is told that before any
    // problem with the sums.
    if (selectAddressType == 0) {
        UntitlyFile::showTosta(extractType == 0 ? "请选择配送地址" : "请选择自提门店", kToastSeconds);
        return;
    }
    if (!goldDetailModel || !sums().isComputable(usedGold)) {
        UntitlyFile::showTosta(kNoNetwork, kToastSeconds);
        return;
    }
    m_gate->run(netMoneyView->nextButton);
}

json YTExtractGoldDetialViewController::orderBody() const {
    const DeliveryOrderSums order = sums();
    json body =
        OrderRegistrationBody::common("3", nowPrice, couponCId, order.netMoney(usedGold), kProductText);
    body["buyCastPriceType"] = "1";
    body["buyPrice"] = order.totalProductPrice();
    // The key is left out when the switch was never on. After on and off again it is sent with an
    // empty text, because the switch clears the field.
    if (m_amountRowMade) body["activeGoldNum"] = inputMaxUseGoldTextField->text();
    // Turns the page's numbering round for the request: delivery, 0, is sent as "2" and pickup, 1,
    // as "1".
    body["takeType"] = std::to_string(2 - extractType);
    // A store's id goes out as the JSON value it was received as, so a number stays a number;
    // without an id it is an empty string. A delivery sends the id of the chosen address under the
    // same key.
    if (selectAddressType == 2)
        body["addressId"] = AnswerFields::has(storeDic, "id") ? storeDic.at("id") : json("");
    else
        body["addressId"] = addressModel ? addressModel->aId : "";
    body["amount"] = productNum;
    body["productId"] = goldDetailModel ? goldDetailModel->gId : "";
    return body;
}

// The body is built here, when the gate calls, and not at the tap on the button, so it holds the
// page's state at the moment of sending.
void YTExtractGoldDetialViewController::submitGoldRequet() {
    OrderRegistration::registerOrder(*this, orderBody(), "提金支付");
}
