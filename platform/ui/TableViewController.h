#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace ui {

// A screen whose view is a table, with the screen as the table's data source and delegate.
class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    explicit TableViewController(TableViewStyle style = TableViewStyle::Plain) : m_style(style) {}

    std::string_view className() const override { return "TableViewController"; }
    std::shared_ptr<TableView> tableView();

    void loadView() override;
    void viewWillAppear(bool animated) override;

    int numberOfRows(TableView&, int) override { return 0; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath&) override { return nullptr; }

private:
    TableViewStyle m_style;
};

} // namespace ui
