#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <memory>

// The order page stub of the older buy-current screen "买金订单": the price of the moment it opened
// in a header, and an empty table.
class YTPurchaseOrderViewController : public BaseViewController, public ui::TableViewDataSource {
public:
    static constexpr int kPriceLabelTag = 2000;

    std::string_view className() const override { return "YTPurchaseOrderViewController"; }

    void viewDidLoad() override;

    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> _tableView;
};
