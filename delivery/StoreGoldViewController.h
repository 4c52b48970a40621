#pragma once

#include "delivery/StoreGoldViewControllerForGetGold.h"

class TradePasswordGate;

// The older store list, which no screen opens: the same stores, drop-down and paging, with a booking
// button on each row that books a visit on a chosen day (or cancels the booking) after the real-name
// and trade-password status steps.
class StoreGoldViewController : public StoreGoldViewControllerForGetGold {
public:
    static constexpr int kBookingButtonTag = 5;

    std::string_view className() const override { return "StoreGoldViewController"; }

    void viewDidLoad() override;
    // The list again with the page counter as it is: replaced on success, without a toast.
    void requestData();
    void selectedtimebtnpressed();

protected:
    double storeRowHeight() const override { return 180; }
    void decorateStoreCell(ui::TableViewCell& cell, int row) override;
    void storeTapped(int /*row*/) override {}
    void reloadAfterBooking() override { requestData(); }
    void cityPicked() override;
    std::string bookedToast(bool success) const override { return success ? "预约成功" : "预约失败"; }
    std::string cancelledToast(bool success) const override { return success ? "取消预约成功" : "操作失败"; }
    void buildDateOverlay() override;

private:
    void bookingButtonTapped(int row);
    // The gate has passed: the booking of the row whose button was tapped.
    void bookPendingRow();
    void storesReplaced(bool success, const nlohmann::json& data);
    std::shared_ptr<TradePasswordGate> m_gate;
    int m_pendingRow = -1;
};
