#pragma once

#include "core/BaseViewController.h"
#include "delivery/AddressViewControllerDelegate.h"
#include "delivery/StoreGoldViewControllerForGetGoldDelegate.h"
#include "delivery/StoreRecord.h"

#include "platform/ui/TextField.h"
#include "trading/CouponViewControllerDelegate.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace ui {
class Button;
class Label;
} // namespace ui
class AddressModel;
class GetGoldDetailModel;
class MyScrollView;
class QVButton;
class TradePasswordGate;

// The older one-screen order form for one piece of a product, which no screen opens: express to an
// address or pick-up at a store, a coupon and current gold, the trade-password steps and the order.
// The making charge, freight and insurance are turned into grams at the gold price (the making charge
// is per gram of the piece) and added to its weight; every sum is an exact decimal.
class BuyGoldDetailViewController : public BaseViewController,
                                    public ui::TextFieldDelegate,
                                    public AddressViewControllerDelegate,
                                    public StoreGoldViewControllerForGetGoldDelegate,
                                    public CouponViewControllerDelegate {
public:
    static constexpr int kExpressTag = 1000;
    static constexpr int kPickUpTag = 1001;
    static constexpr int kTargetRowTag = 20000;
    static constexpr int kCouponRowTag = 20001;
    static constexpr double kToastSeconds = 1.0;

    std::string_view className() const override { return "BuyGoldDetailViewController"; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void initUI();
    void tapGesture(int tag);
    void btnCLick(int tag);
    void selectAddressWithModel(const std::shared_ptr<AddressModel>& model) override;
    void selectStoreWithModel(const StoreRecord& store) override;
    void selectCouponWithModel(const std::shared_ptr<CouponModel>& model) override;
    void updateUI();
    // The money due for the grams of current gold in the field.
    void totalMoneyWithHuoQiString(const std::string& grams);
    void submit();
    void submitGoldRequet();
    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override;
    void touchesBegan(const ui::Touch& touch) override;

    // The order body as the form would send it now.
    nlohmann::json orderBody() const;

    std::shared_ptr<GetGoldDetailModel> goldDetailModel;

    std::shared_ptr<QVButton> _fastMailBtn;
    std::shared_ptr<QVButton> _selfBtn;
    std::shared_ptr<QVButton> _selectBtn;
    std::shared_ptr<AddressModel> _chooseAddress;
    StoreRecord _chooseStoreDic;
    bool _updateUIWithNewAddress = false;
    bool _updateUIWithNewStore = false;
    std::string _currentGoldPrice;
    // Grams of the making charge, freight and insurance; the total grams T and the money due M.
    std::string _gongFei = "0";
    std::string _fastFei = "0";
    std::string _baoFei = "0";
    std::string _totalNum = "0";
    std::string _totalMoney = "0";
    std::string _cId;
    std::string _usePacketMoney = "0";
    std::string _couponText = "无";
    std::shared_ptr<ui::TextField> _huoQiTF;
    std::shared_ptr<MyScrollView> _scroll;
    std::shared_ptr<ui::Label> _chooseLab;
    std::shared_ptr<ui::Label> _couponLab;
    std::shared_ptr<ui::Button> _submit;

private:
    std::shared_ptr<BuyGoldDetailViewController> me();
    bool express() const;
    void computeFees();
    double addTargetRow(double y, double width);
    double addChoiceRows(double y, double width);
    double addProductBlock(double y, double width);
    double addCouponAndGoldRows(double y, double width);
    void showDue();
    std::shared_ptr<TradePasswordGate> m_gate;
};
