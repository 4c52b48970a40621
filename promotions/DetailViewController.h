/*
 * Declares a screen that is also its table's data source and delegate; the opener fills in the
 * three strings first, then the view loads and each appearance fetches the claims.
 */
#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

#include <string>

// "红包详情": who took the packets of one sending, how much each got and when, and "手气最佳".
class DetailViewController : public BaseViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
public:
    // loadData finds the table again by this tag, as no member holds it.
    static constexpr int kTableTag = 2016;

    std::string_view className() const override { return "DetailViewController"; }

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void _initSubViews();
    void loadData();
    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // Sent as "redEnvelopeId" with every request for claims.
    std::string detailId;
    std::string weightNumber;
    std::string typeData;
    // Starts as an empty array, so the table has zero rows until a successful answer arrives.
    nlohmann::json m_redPackstList = nlohmann::json::array();
};
