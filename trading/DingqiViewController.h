#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <memory>

// "定期金": the older list of fixed-term gold. It shows two fixed sample cards and requests nothing;
// its right bar button "已到期" opens the matured list. The older account screen opens it.
class DingqiViewController : public BaseViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
public:
    std::string_view className() const override { return "DingqiViewController"; }

    void viewDidLoad() override;
    // Pushes the list of matured products.
    void rightTopButtonAction();

    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // Kept as the list's model; the sample rows do not read it.
    nlohmann::json dataList = nlohmann::json::array();

private:
    std::shared_ptr<ui::TableView> _tableView;
};
