#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <memory>

// "我的信息" of the older account area: a patterned header with the logo and four rows of fixed
// sample content; "昵称" opens the nickname form. It sends nothing.
class MymessageViewController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    std::string_view className() const override { return "MymessageViewController"; }

    void viewDidLoad() override;

    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& table, const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> tableView;
};
