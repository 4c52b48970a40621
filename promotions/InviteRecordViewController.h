/*
 * Declares a table screen that is its own data source and delegate, so the list it downloads and
 * the rows it shows share one object and one field, m_recordList.
 */
#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

namespace kits {
class RefreshHeader;
}

// "邀请历史": the friends the customer invited, with the reward each brought; pull down reloads.
class InviteRecordViewController : public BaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
public:
    std::string_view className() const override { return "InviteRecordViewController"; }

    void viewDidLoad() override;
    void addHeader();
    void getData();
    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> m_tableView;
    // Starts as an empty array, so the table has no rows until the first successful answer
    // replaces it.
    nlohmann::json m_recordList = nlohmann::json::array();

private:
    std::shared_ptr<kits::RefreshHeader> m_header;
};
