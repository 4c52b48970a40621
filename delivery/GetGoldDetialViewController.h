#pragma once

#include "core/BaseViewController.h"

#include <memory>
#include <string>

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
class Stepper;
class View;
class WebView;
} // namespace ui
class GetGoldDetailModel;

// One physical-gold product: picture, name, purity, weight, size and the price of one piece, with its
// description page one swipe further down. "购买" asks a customer without a bound card to buy current
// gold first (a session that knows no card asks the gateway's main-page data before it decides);
// otherwise a popup asks for the quantity (1 to 100) and opens the delivery order.
class GetGoldDetialViewController : public BaseViewController {
public:
    static constexpr const char* kPath = "customer/getGoldDetail";
    static constexpr int kNoCardAlertTag = 10000;
    static constexpr int kDimmingTag = 10001;
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kPopupHeight = 250;
    static constexpr const char* kNoNetwork = "再好的软件没有网络也是不行的哦";

    std::string_view className() const override { return "GetGoldDetialViewController"; }

    void viewDidLoad() override;
    void initUI();
    void buyBtnClick();
    void addPopupView();
    void doneBtnClick();
    void cancelBtnClick();
    void tapPopupView();
    void stepperValueChangeClick();
    void alertView(ui::AlertView& alert, int buttonIndex) override;

    // The product to show, set by the list.
    std::string gId;

    std::string _nowPrice;
    std::shared_ptr<GetGoldDetailModel> _detail; // null until the product has loaded
    std::shared_ptr<ui::ScrollView> _detailScrollView;
    std::shared_ptr<ui::ImageView> _topImgView;
    std::shared_ptr<ui::Label> _name;
    std::shared_ptr<ui::View> _blueView;
    std::shared_ptr<ui::Label> _guiGe;
    std::shared_ptr<ui::Label> _chunDuLab;
    std::shared_ptr<ui::Label> _keZhongLab;
    std::shared_ptr<ui::Label> _chiCunLab;
    std::shared_ptr<ui::Label> _priceLabel;
    std::shared_ptr<ui::WebView> _webView;
    std::shared_ptr<ui::Button> _buyButton;
    std::shared_ptr<ui::View> _popupView;
    std::shared_ptr<ui::Label> _numlabel;
    std::shared_ptr<ui::Stepper> _stepper;

private:
    std::shared_ptr<GetGoldDetialViewController> me();
    void requestDetail();
    void fill(const nlohmann::json& body);
    void addSpecLabels(double top, double width);
    std::shared_ptr<ui::View> makeDimmingLayer();
    void buildPopupContent(double width);
    void slidePopupOut(const std::function<void()>& during, const std::function<void()>& after);
    void pushOrderPage();
    void askForCard();
    void showNoCardAlert();
};
