#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <memory>

namespace kits {
class RefreshHeader;
}

// The base of the list screens that show one gateway list in a plain table under a pull-to-refresh
// header: the table `tableView`, the rows `dataSArr` as the answers gave them and the `header`, which
// leaves the table when the screen goes. A first page (the pull-down) replaces the rows; a screen that
// pages further adds what it asks for.
class PagedListViewController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    ~PagedListViewController() override;

    // One row per entry of `dataSArr`.
    int numberOfRows(ui::TableView& tableView, int section) override;

    std::shared_ptr<ui::TableView> tableView;
    nlohmann::json dataSArr = nlohmann::json::array();
    std::shared_ptr<kits::RefreshHeader> header;

protected:
    // The table at the origin, the view's width and `height`: clear, no separators, an empty footer view,
    // this screen as its data source and delegate.
    void addListTable(double height);
    // Asks `path` for the first page (with the progress overlay); its answer stops the header and, on
    // success, replaces the rows.
    void loadFirstPage(const char* path, const nlohmann::json& body);
    // Pushes a screen the list opens (a row's detail, a form), with the tab bar hidden.
    void pushHidingTabBar(const std::shared_ptr<ui::ViewController>& screen);

private:
    void firstPageArrived(bool success, const nlohmann::json& data);
};
