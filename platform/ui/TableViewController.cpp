#include "platform/ui/TableViewController.h"

namespace ui {

std::shared_ptr<TableView> TableViewController::tableView() {
    return std::dynamic_pointer_cast<TableView>(view());
}

void TableViewController::loadView() {
    auto table = make<TableView>(defaultViewFrame(), m_style);
    auto me = std::static_pointer_cast<TableViewController>(self());
    table->setDataSource(me);
    table->setDelegate(me);
    setView(table);
}

void TableViewController::viewWillAppear(bool) {
    // The platform reloads a table controller's table before it first appears.
    if (auto table = tableView(); table && table->numberOfSections() == 0) table->reloadData();
}

} // namespace ui
