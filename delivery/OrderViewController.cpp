#include "delivery/OrderViewController.h"

#include "core/AnswerFields.h"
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
    const ui::Rect bounds = view()->bounds();
    tableView = ui::make<ui::TableView>(ui::Rect{0, 0, bounds.width(), bounds.height() - 59});
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView->setTableFooterView(ui::make<ui::View>());
    auto me = std::static_pointer_cast<OrderViewController>(self());
    tableView->setDataSource(me);
    tableView->setDelegate(me);
    view()->addSubview(tableView);
    std::weak_ptr<OrderViewController> weak = me;
    header = kits::RefreshHeader::attach(tableView, [weak] {
        if (auto screen = weak.lock()) screen->requestFirstPage();
    });
    footer = kits::RefreshFooter::attach(tableView, [weak] {
        if (auto screen = weak.lock()) screen->requestNextPage();
    });
    header->beginRefreshing();
}

OrderViewController::~OrderViewController() {
    if (header) header->removeFromScrollView();
    if (footer) footer->removeFromScrollView();
}

void OrderViewController::requestFirstPage() {
    pageNum = 1;
    std::weak_ptr<OrderViewController> weak = std::static_pointer_cast<OrderViewController>(self());
    startRequestDatawithPath(kPath, {{"page", 1}, {"size", kPageSize}},
                             [weak](bool success, const nlohmann::json& data) {
                                 auto screen = weak.lock();
                                 if (!screen) return;
                                 screen->header->endRefreshing();
                                 if (!success) return;
                                 screen->dataSArr = AnswerFields::list(data, "list");
                                 screen->tableView->reloadData();
                             });
}

// An empty page keeps the counter, so the next pull-up asks for the page after it; a failed page steps
// it back, so the next pull-up asks for the same page again.
void OrderViewController::requestNextPage() {
    ++pageNum;
    std::weak_ptr<OrderViewController> weak = std::static_pointer_cast<OrderViewController>(self());
    startRequestDatawithPath(kPath, {{"page", pageNum}, {"size", kPageSize}},
                             [weak](bool success, const nlohmann::json& data) {
                                 auto screen = weak.lock();
                                 if (!screen) return;
                                 screen->footer->endRefreshing();
                                 if (!success) {
                                     if (screen->pageNum > 1) --screen->pageNum;
                                     return;
                                 }
                                 const auto& list = AnswerFields::list(data, "list");
                                 if (list.empty()) {
                                     UntitlyFile::showTosta("暂无更多数据", 1.0);
                                     return;
                                 }
                                 for (const auto& entry : list)
                                     screen->dataSArr.push_back(entry);
                                 screen->tableView->reloadData();
                             });
}

int OrderViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(dataSArr.size());
}

double OrderViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return OrderCell::kHeight;
}

std::shared_ptr<ui::TableViewCell> OrderViewController::cellForRow(ui::TableView& table,
                                                                   const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OrderCell>(table.dequeueReusableCell(OrderCell::kReuseIdentifier));
    if (!cell) {
        cell = ui::make<OrderCell>();
        cell->setBackgroundColor(ui::Color::whiteColor());
        const double width = ui::DeviceProfile::current().applicationFrame().width();
        auto separator = ui::make<ui::ImageView>(ui::Rect{0, OrderCell::kHeight - 1, width, 1});
        separator->setBackgroundColor(ui::Color::rgb(232, 232, 232));
        cell->contentView()->addSubview(separator);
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
    const auto index = static_cast<std::size_t>(indexPath.row);
    if (index >= dataSArr.size()) return;
    auto detail = ui::make<OrderDetailViewController>();
    detail->oId = OrderModel::initWithDic(dataSArr[index])->oId;
    detail->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
