/*
 * Loads coupons page by page from one of two paths, lists them and reports the one chosen. initUI
 * builds the table and ties the pull-down header to loadFirstPage and the pull-up footer to
 * loadNextPage; their answers go into dataSArr, from which the table methods build a new
 * CouponModel whenever they need one. pageNum has to be set before pageBody() is called, because
 * the body is built from it. A tapped coupon and the cancel button both end in handOver.
 */
#include "trading/CouponViewController.h"

#include "core/AnswerFields.h"
#include "core/UntitlyFile.h"
#include "trading/CouponCell.h"
#include "trading/CouponModel.h"
#include "trading/CouponViewControllerDelegate.h"

#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"

namespace {

using nlohmann::json;

} // namespace

void CouponViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    initUI();
}

void CouponViewController::initUI() {
    setTitle("我的优惠券");
    pageNum = 1;
    // The path and the cancel button are settled once, here, so fromType must be set before the
    // view loads.
    if (fromType == 1) {
        couponListURL = "person/couponList";
    } else {
        couponListURL = "person/couponListByPay";
        navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
            "取消", ui::BarButtonItem::Style::Plain, bindAction(&CouponViewController::cancelClick)));
    }

    ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    tableView = ui::make<ui::TableView>(ui::Rect{0, 0, frame.width(), frame.height() - 44});
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView->setTableFooterView(ui::make<ui::View>());
    auto me = std::static_pointer_cast<CouponViewController>(self());
    tableView->setDataSource(me);
    tableView->setDelegate(me);
    view()->addSubview(tableView);

    header = kits::RefreshHeader::attach(tableView, bindAction(&CouponViewController::loadFirstPage));
    footer = kits::RefreshFooter::attach(tableView, bindAction(&CouponViewController::loadNextPage));
    // The first load goes through the header like a pull by the user, so the header must be
    // attached by now; firstPageArrived ends its refresh.
    header->beginRefreshing();
}

json CouponViewController::pageBody() const {
    // Works on a copy, so page and size never get into paramDic. A paramDic that is not an object
    // is replaced by an empty one, since writing a key into an array or a text would throw.
    json body = fromType == 1 || !paramDic.is_object() ? json::object() : paramDic;
    body["page"] = pageNum;
    body["size"] = kPageSize;
    return body;
}

void CouponViewController::loadFirstPage() {
    pageNum = 1;
    startRequestDatawithPath(couponListURL, pageBody(), bindBlock(&CouponViewController::firstPageArrived));
}

void CouponViewController::loadNextPage() {
    // Raised before the request because pageBody() reads it: after page 1 the body asks for page
    // 2.
    ++pageNum;
    startRequestDatawithPath(couponListURL, pageBody(), bindBlock(&CouponViewController::nextPageArrived));
}

void CouponViewController::firstPageArrived(bool success, const json& data) {
    header->endRefreshing();
    // After a failure the rows already shown stay.
    if (!success) return;
    dataSArr = AnswerFields::list(data, "list");
    // An empty first page still replaces the old rows, so the table is cleared and the toast tells
    // why.
    if (dataSArr.empty()) UntitlyFile::showTosta("暂无数据", kToastSeconds);
    tableView->reloadData();
}

void CouponViewController::nextPageArrived(bool success, const json& data) {
    footer->endRefreshing();
    // The test against 1 below matters when a reload has reset pageNum while a next page was still
    // on its way: the count must not drop to 0.
    if (!success) {
        // A page that failed is asked for again by the next pull up.
        if (pageNum > 1) --pageNum;
        return;
    }
    const json& list = AnswerFields::list(data, "list");
    if (list.empty()) {
        UntitlyFile::showTosta("暂无更多数据", kToastSeconds);
        return;
    }
    for (const auto& entry : list)
        dataSArr.push_back(entry);
    tableView->reloadData();
}

int CouponViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(dataSArr.size());
}

double CouponViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return CouponCell::kHeight;
}

std::shared_ptr<ui::TableViewCell> CouponViewController::cellForRow(ui::TableView& table,
                                                                    const ui::IndexPath& indexPath) {
    // The cast gives null both when no cell is waiting and when the waiting one is of another
    // class; either way a new cell is made.
    auto cell =
        std::dynamic_pointer_cast<CouponCell>(table.dequeueReusableCell(CouponCell::kReuseIdentifier));
    if (!cell) cell = ui::make<CouponCell>();
    auto index = static_cast<std::size_t>(indexPath.row);
    if (index < dataSArr.size()) cell->show(*CouponModel::initWithDic(dataSArr[index]));
    return cell;
}

void CouponViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    auto index = static_cast<std::size_t>(indexPath.row);
    // fromType is not consulted here. Without a living delegate a tap only clears the highlight
    // and the screen stays open.
    if (delegate.expired() || index >= dataSArr.size()) return;
    handOver(CouponModel::initWithDic(dataSArr[index]));
}

void CouponViewController::cancelClick() {
    handOver(CouponModel::emptyCoupon());
}

void CouponViewController::handOver(const std::shared_ptr<CouponModel>& model) {
    // The lock keeps the receiver alive during the call. Cancelling arrives here without a check
    // of the delegate, so the screen still pops when the receiver is gone.
    if (auto receiver = delegate.lock()) receiver->selectCouponWithModel(model);
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
