#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace kits {
class RefreshFooter;
class RefreshHeader;
} // namespace kits

class CouponViewControllerDelegate;

// The coupon list and coupon picker. `fromType` 1 lists the customer's own coupons ("person/couponList");
// any other value picks a coupon for an order: it lists "person/couponListByPay" for the order's query
// (`paramDic`), hands the tapped coupon, or the empty coupon on "取消", to its delegate and pops.
// Pull down reloads page 1; pull up appends the next page of ten.
class CouponViewController : public BaseViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
public:
    static constexpr int kPageSize = 10;
    static constexpr double kToastSeconds = 1.0;

    std::string_view className() const override { return "CouponViewController"; }

    void viewDidLoad() override;
    void initUI();
    // The picker's "取消": the empty coupon to the delegate, then pop.
    void cancelClick();

    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // 1: the customer's own list; any other value: a picker for an order.
    int fromType = 0;
    std::weak_ptr<CouponViewControllerDelegate> delegate;
    // The order's coupon query (picker mode).
    nlohmann::json paramDic = nlohmann::json::object();

    std::shared_ptr<ui::TableView> tableView;
    // The shown coupons, as the answers listed them.
    nlohmann::json dataSArr = nlohmann::json::array();
    std::shared_ptr<kits::RefreshHeader> header;
    std::shared_ptr<kits::RefreshFooter> footer;
    // The page last asked for.
    int pageNum = 1;
    std::string couponListURL;

private:
    nlohmann::json pageBody() const;
    void loadFirstPage();
    void loadNextPage();
    void firstPageArrived(bool success, const nlohmann::json& data);
    void nextPageArrived(bool success, const nlohmann::json& data);
    void handOver(const std::shared_ptr<class CouponModel>& model);
};
