/*
 * Shows the orders page by page. The pull-down header asks for page 1 and the footer for the page
 * after pageNum; successful answers end up in dataSArr, the raw rows from which each cell and each
 * tap build an OrderModel. The counter moves before a request goes out, so the answer handler has
 * to correct it on failure.
 */
#include "delivery/OrderViewController.h"

#include "core/AnswerFields.h"
#include "core/ListTable.h"
#include "core/UntitlyFile.h"
#include "delivery/OrderCell.h"
#include "delivery/OrderDetailViewController.h"
#include "delivery/OrderModel.h"

#include "platform/kits/ImageLoader.h"
#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

void OrderViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("我的订单");
    initUI();
}

void OrderViewController::initUI() {
    // The table comes first, because the header and the footer attach to it.
    addListTable(view()->bounds().height() - 59);
    header = kits::RefreshHeader::attach(tableView, bindAction(&OrderViewController::requestFirstPage));
    footer = kits::RefreshFooter::attach(tableView, bindAction(&OrderViewController::requestNextPage));
    // Nothing else here asks for orders on opening, so the first load depends on this call.
    header->beginRefreshing();
}

// The header leaves the table with the base.
OrderViewController::~OrderViewController() {
    // The footer is null if the view was never loaded.
    if (footer) footer->removeFromScrollView();
}

void OrderViewController::requestFirstPage() {
    // Set back before the request, so the next pull-up after a refresh asks for page 2.
    pageNum = 1;
    loadFirstPage(kPath, {{"page", 1}, {"size", kPageSize}});
}

void OrderViewController::requestNextPage() {
    // Raised first, as the request sends the new value. If page 3 then fails, nextPageArrived
    // returns the counter to 2 and the next pull-up asks for 3 again.
    ++pageNum;
    startRequestDatawithPath(kPath, {{"page", pageNum}, {"size", kPageSize}},
                             bindBlock(&OrderViewController::nextPageArrived));
}

// An empty page keeps the counter, so the next pull-up asks for the page after it; a failed page steps
// it back, so the next pull-up asks for the same page again.
void OrderViewController::nextPageArrived(bool success, const nlohmann::json& data) {
    // Comes before the early returns, so the footer stops on failed and empty pages too.
    footer->endRefreshing();
    if (!success) {
        // The test keeps the counter at 1 or above when a pull-down has reset it while this page
        // was still under way.
        if (pageNum > 1) --pageNum;
        return;
    }
    if (AnswerFields::list(data, "list").empty()) {
        UntitlyFile::showTosta("暂无更多数据", 1.0);
        return;
    }
    ListTable::appendRows(dataSArr, data, *tableView);
}

double OrderViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return OrderCell::kHeight;
}

std::shared_ptr<ui::TableViewCell> OrderViewController::cellForRow(ui::TableView& table,
                                                                   const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OrderCell>(table.dequeueReusableCell(OrderCell::kReuseIdentifier));
    // Work that is the same for each row is done once, when the cell is made; the texts below are
    // set on every call, because a reused cell still holds another order's.
    if (!cell) {
        cell = ui::make<OrderCell>();
        cell->setBackgroundColor(ui::Color::whiteColor());
        const double width = ui::DeviceProfile::current().applicationFrame().width();
        ListTable::addSeparator(*cell, width, OrderCell::kHeight - 1);
        // The order list shows just the total, so the unit price and the quantity stay hidden for
        // the cell's whole life.
        if (auto single = cell->singlePrice.lock()) single->setHidden(true);
        if (auto quantity = cell->quantity.lock()) quantity->setHidden(true);
    }
    auto model = OrderModel::initWithDic(dataSArr.at(static_cast<std::size_t>(indexPath.row)));
    if (auto name = cell->weight.lock()) name->setText(model->name);
    if (auto picture = cell->pic.lock())
        kits::ImageLoader::shared().setImage(picture, model->pic, ui::Image::named("pic_default"));
    if (auto status = cell->status.lock()) {
        status->setText(model->status);
        status->setTextColor(ui::Color::rgb(234, 110, 9));
    }
    if (auto total = cell->totalPrice.lock()) total->setText(model->totalPrice);
    return cell;
}

void OrderViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    // A tap on a row that is no longer in the list is ignored.
    if (!ListTable::contains(dataSArr, indexPath.row)) return;
    auto detail = ui::make<OrderDetailViewController>();
    // The id has to be set before the push, since the detail screen sends it as soon as its view
    // loads.
    detail->oId = OrderModel::initWithDic(dataSArr[static_cast<std::size_t>(indexPath.row)])->oId;
    pushHidingTabBar(detail);
}
