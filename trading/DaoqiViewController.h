#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <memory>

// "已到期": two fixed sample cards of matured fixed-term gold (the older fixed-term list opens it); it
// requests nothing.
class DaoqiViewController : public BaseViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate {
public:
    std::string_view className() const override { return "DaoqiViewController"; }

    void viewDidLoad() override;

    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

private:
    std::shared_ptr<ui::TableView> m_tableView;
};
