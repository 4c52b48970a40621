#pragma once

#include "core/BaseViewController.h"
#include "delivery/AddressViewControllerDelegate.h"
#include "delivery/DeliveryOrderSums.h"
#include "delivery/StoreGoldViewControllerForGetGoldDelegate.h"
#include "delivery/StoreRecord.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trading/CouponViewControllerDelegate.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace ui {
class Label;
class Switch;
} // namespace ui
class AddressModel;
class GetGoldDetailModel;
class TradePasswordGate;
class YTCouponTableViewCell;
class YTCurrentGoldPaymentTableViewCell;
class YTExpressageMaseegeTableViewCell;
class YTExtrctGoldTableViewCell;
class YTImageAndPriceTableViewCell;
class YTInputCurrentGoldTableViewCell;
class YTNetGramTableViewCell;
class YTNetMoneyView;

// The delivery order "订单详情" of one product and a quantity: the delivery method, the address or the
// store, a coupon and current gold; the products' total, the express fee, the grams breakdown, the
// grams due and, in the bottom bar, the money due, all exact decimals computed when the page loads and
// on every change. "下一步" runs the real-name and trade-password steps and registers the order.
class YTExtractGoldDetialViewController : public BaseViewController,
                                          public ui::TableViewDataSource,
                                          public ui::TableViewDelegate,
                                          public ui::TextFieldDelegate,
                                          public ui::GestureRecognizerDelegate,
                                          public AddressViewControllerDelegate,
                                          public StoreGoldViewControllerForGetGoldDelegate,
                                          public CouponViewControllerDelegate {
public:
    static constexpr const char* kNoNetwork = "再好的软件没有网络也是不行的哦";
    static constexpr const char* kProductText = "Quorvel--提金产品";
    static constexpr double kToastSeconds = 1.0;

    std::string_view className() const override { return "YTExtractGoldDetialViewController"; }

    void viewDidLoad() override;
    void initUI();

    int numberOfSections(ui::TableView& tableView) override;
    int numberOfRows(ui::TableView& tableView, int section) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForHeader(ui::TableView& tableView, int section) override;
    double heightForFooter(ui::TableView& tableView, int section) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    void selectAddressWithModel(const std::shared_ptr<AddressModel>& model) override;
    void selectStoreWithModel(const StoreRecord& store) override;
    void selectCouponWithModel(const std::shared_ptr<CouponModel>& model) override;

    std::string calculateProductCostMoneyAndGram();
    std::string calculateExpressageCost();
    void couponBtnPressed();
    void currentGoldSwitchIsChanged();
    void nextBtnClick();
    void submitGoldRequet();
    // The method block handed to the delivery-method screen.
    void extractTypeChosen(int type);

    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override;
    void textFieldDidBeginEditing(ui::TextField& field) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer& recognizer,
                                                        ui::GestureRecognizer& other) override;
    void touchesBegan(const ui::Touch& touch) override;
    void didClickButtonDone();

    // The order body as "下一步" would send it now.
    nlohmann::json orderBody() const;

    std::shared_ptr<GetGoldDetailModel> goldDetailModel;
    std::string productNum;

    std::string nowPrice;
    std::string activeGold;
    int extractType = 0;       // 0 express, 1 pick-up
    int selectAddressType = 0; // 0 nothing, 1 an address, 2 a store
    std::shared_ptr<AddressModel> addressModel;
    StoreRecord storeDic;
    std::string couponCId;
    std::string couponRealValue;
    std::string couponFavorableG;
    bool currentGoldSwitchIsON = false;
    // The current gold the customer spends, as typed ("0" while the field is empty).
    std::string usedGold = "0";

    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<YTNetMoneyView> netMoneyView;
    std::shared_ptr<ui::Label> extractTypeLabel;
    std::shared_ptr<ui::Label> couponShowLabel;
    std::shared_ptr<ui::Switch> currentGoldSwitch;
    std::shared_ptr<ui::Label> maxUseGoldLabel;
    std::shared_ptr<ui::TextField> inputMaxUseGoldTextField;
    std::shared_ptr<ui::Label> netGramLabel;
    std::shared_ptr<ui::Label> netMoneyLabel;

private:
    std::shared_ptr<YTExtractGoldDetialViewController> me();
    // A drag on the table ends the editing.
    void tableDragged();
    void makeCells();
    std::shared_ptr<ui::TableViewCell> targetCell();
    DeliveryOrderSums sums() const;
    // Writes every sum into its row for the amount of current gold used now.
    void showSums();
    void resetAmount();
    void submit();

    std::shared_ptr<TradePasswordGate> m_gate;
    std::shared_ptr<ui::TableViewCell> m_addressSelectCell;
    std::shared_ptr<YTExpressageMaseegeTableViewCell> m_expressageCell;
    std::shared_ptr<YTImageAndPriceTableViewCell> m_productCell;
    std::shared_ptr<ui::TableViewCell> m_extractTypeCell;
    std::shared_ptr<YTCouponTableViewCell> m_couponCell;
    std::shared_ptr<YTCurrentGoldPaymentTableViewCell> m_paymentCell;
    std::shared_ptr<YTInputCurrentGoldTableViewCell> m_inputCell;
    std::shared_ptr<YTExtrctGoldTableViewCell> m_breakdownCell;
    std::shared_ptr<YTNetGramTableViewCell> m_netGramCell;
    bool m_amountRowMade = false;
};
