/*
 * Runs the first-page cycle of a list screen: the request goes out, its answer refills `dataSArr`
 * through ListTable, and the reload makes the table count its rows anew. A derived screen has to
 * set `header` and call addListTable before the first answer arrives, because firstPageArrived
 * uses both without a null test.
 */
#include "core/PagedListViewController.h"

#include "core/ListTable.h"

#include "platform/kits/RefreshHeader.h"
#include "platform/ui/NavigationController.h"

PagedListViewController::~PagedListViewController() {
    if (header) header->removeFromScrollView();
}

int PagedListViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(dataSArr.size());
}

void PagedListViewController::addListTable(double height) {
    auto me = std::static_pointer_cast<PagedListViewController>(self());
    tableView = ListTable::addTable(*view(), {0, 0, view()->bounds().width(), height}, me, me);
    tableView->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView->setTableFooterView(ui::make<ui::View>());
}

void PagedListViewController::loadFirstPage(const char* path, const nlohmann::json& body) {
    startRequestDatawithPath(path, body, bindBlock(&PagedListViewController::firstPageArrived));
}

void PagedListViewController::firstPageArrived(bool success, const nlohmann::json& data) {
    header->endRefreshing();
    // After a failure the rows already on show stay.
    if (success) ListTable::replaceRows(dataSArr, data, *tableView);
}

void PagedListViewController::pushHidingTabBar(const std::shared_ptr<ui::ViewController>& screen) {
    // Set before the push, so it is in place when the screen goes on the stack. Without a
    // navigation controller nothing opens.
    screen->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
