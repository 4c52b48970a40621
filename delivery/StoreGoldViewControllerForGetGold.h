#pragma once

#include "core/BaseViewController.h"
#include "delivery/CityRecord.h"
#include "delivery/StoreGoldViewControllerForGetGoldDelegate.h"
#include "delivery/StoreRecord.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>

namespace kits {
class RefreshFooter;
class RefreshHeader;
} // namespace kits
namespace ui {
class Button;
class DatePicker;
} // namespace ui

// The store picker "门店列表": the stores page by page (20 a page), narrowed to one city through the
// "城市" drop-down; a row hands its store to the delegate and pops. It also carries the booking of a
// store visit on a chosen day, which only the older store list's rows start.
class StoreGoldViewControllerForGetGold : public BaseViewController,
                                          public ui::TableViewDataSource,
                                          public ui::TableViewDelegate,
                                          public ui::GestureRecognizerDelegate {
public:
    static constexpr const char* kStoresPath = "customer/putShopList";
    static constexpr const char* kCitiesPath = "customer/cityList";
    static constexpr const char* kBookPath = "customer/bespokeSaveGold";
    static constexpr const char* kCancelPath = "customer/cannelBespokeSaveGold";
    static constexpr const char* kPageSize = "20";
    static constexpr double kCityRowHeight = 30;
    static constexpr int kMostCitiesShown = 7;
    static constexpr int kConfirmDayAlertTag = 20000;

    std::string_view className() const override { return "StoreGoldViewControllerForGetGold"; }

    void viewDidLoad() override;
    void createCityView();
    void addHeader();
    void addFooter();
    void getData();
    void getCityData();
    void orderreRequest();
    void cancelOrderreRequest();
    // The booking of the row at `row`: a cancellation when it is booked, else the day choice.
    void onMakeAppointmentBtnClick(int row);
    void chooseOrderTime();
    void datePickerValueChanged();
    void rightbtnPressed();
    void onHideCityView();
    void chooseTimeBackTap();
    void alertView(ui::AlertView& alert, int buttonIndex) override;
    bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer,
                                             const ui::Touch& touch) override;

    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> m_tableView;
    nlohmann::json m_storeGoldList = nlohmann::json::array();
    std::shared_ptr<ui::TableView> city_tableView;
    nlohmann::json cityList = nlohmann::json::array();
    std::weak_ptr<StoreGoldViewControllerForGetGoldDelegate> delegate;

    int page_ = 1;
    bool isRefreshOrLoad_ = false; // true: the next answer replaces the list; false: it is appended
    std::shared_ptr<kits::RefreshHeader> header_;
    std::shared_ptr<kits::RefreshFooter> footer_;
    std::shared_ptr<ui::Button> rightbtn;
    std::string cityStr;
    std::shared_ptr<ui::View> bgCityView;
    int indexPathCell = -1;
    std::shared_ptr<ui::View> bgChooseTimeView;
    std::shared_ptr<ui::DatePicker> dataPickerView;
    std::string dateChoice;

protected:
    // What the older list does differently.
    virtual double storeRowHeight() const { return 144; }
    virtual void decorateStoreCell(ui::TableViewCell& /*cell*/, int /*row*/) {}
    virtual void storeTapped(int row);
    virtual void reloadAfterBooking();
    virtual void cityPicked();
    virtual std::string bookedToast(bool success) const { return success ? "预约成功" : "操作失败"; }
    virtual std::string cancelledToast(bool success) const { return success ? "操作成功" : "操作失败"; }
    // The date overlay: the picker's own look; a tap on the overlay confirms.
    virtual void buildDateOverlay();
    // The overlay over the list area with the date picker (today, no earlier day) 200 high, its top
    // `pickerTop` above the bottom of the application frame; a tap on the overlay calls `tapped`.
    void addDateOverlay(double pickerTop, const ui::Color& pickerColor,
                        void (StoreGoldViewControllerForGetGold::*tapped)());
    // The store list as the page counter and the chosen city ask for it.
    void requestStores(RequestResultBlock answered);
    void confirmDay();
    void hideDateOverlay();
    std::shared_ptr<StoreGoldViewControllerForGetGold> me();

private:
    std::shared_ptr<ui::TableViewCell> storeCell(ui::TableView& table, int row);
    std::shared_ptr<ui::TableViewCell> cityCell(ui::TableView& table, int row);
    void pulledDown();
    void pulledUp();
    void storesArrived(bool success, const nlohmann::json& data);
    void citiesArrived(bool success, const nlohmann::json& data);
    void bookingAnswered(bool success, const nlohmann::json& data);
    void cancellationAnswered(bool success, const nlohmann::json& data);
    std::string storeId() const;
};
