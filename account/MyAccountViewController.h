#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <memory>

// "我的账户" of the older account area: fixed sample figures of the gold held by kind and of the cash,
// with entries into the current-gold records, the regular-gold list and the profit list. It sends
// nothing; its "充值" and "提现" buttons do nothing.
class MyAccountViewController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    std::string_view className() const override { return "MyAccountViewController"; }

    void viewDidLoad() override;

    int numberOfSections(ui::TableView& table) override;
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& table, const ui::IndexPath& indexPath) override;
    double heightForHeader(ui::TableView& table, int section) override;
    double heightForFooter(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, int section) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> tableView;

private:
    // The headers of the current-gold and regular-gold sections open their lists.
    void sectionHeaderTapped(int section);
    void overviewTapped();
    void push(const std::shared_ptr<ui::ViewController>& screen);
};
