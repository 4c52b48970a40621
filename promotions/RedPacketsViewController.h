#pragma once

#include "core/BaseViewController.h"
#include "promotions/CouponOffer.h"

#include "platform/ui/TableView.h"

#include <vector>

namespace kits {
class RefreshHeader;
}
namespace ui {
class Button;
}

// The older page of coupon offers, titled "发红包": every row but the first claims with its button and
// shares on a tap; the first row opens the older invitation page. Pull down reloads.
class RedPacketsViewController : public BaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
public:
    std::string_view className() const override { return "RedPacketsViewController"; }

    void viewDidLoad() override;
    void addHeader();
    void getData();
    void rightbtnPressed();
    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void getBtnPressed(ui::Button& button);

    std::shared_ptr<ui::TableView> m_tableView;
    std::vector<CouponOffer> m_redPackstList;

private:
    std::shared_ptr<kits::RefreshHeader> m_header;
};
