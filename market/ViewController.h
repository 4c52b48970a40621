#pragma once

#include "core/BaseViewController.h"
#include "market/CarouselItem.h"
#include "market/FixedTermProduct.h"

#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace foundation {
class Timer;
}
namespace kits {
class RefreshHeader;
}
namespace ui {
class ImageView;
class Label;
} // namespace ui
class LoopScrollView;
class PriceTitleView;

// The older home screen: balances, four entries (buy, sell, red packets, invitations), a looping
// banner of the promotional images and the list of fixed-term products, from which the fixed-term
// purchase form opens. The tab frame makes one and keeps it but never shows it: until something shows
// it, it loads no view, starts no timer and sends nothing.
class ViewController : public BaseViewController,
                       public ui::TableViewDataSource,
                       public ui::TableViewDelegate {
public:
    static constexpr int kBuyTag = 1000;
    static constexpr int kSellTag = 1001;
    static constexpr int kRedPacketTag = 1002;
    static constexpr int kInviteTag = 1003;
    static constexpr int kSellAlertTag = 10000;
    static constexpr double kDateInterval = 10;

    ~ViewController() override;

    std::string_view className() const override { return "ViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getProductData();
    void initNav();
    void initHeaderView();
    void addHeader();
    // The register/login picture.
    void imagetap();
    // The day button: the account tab.
    void rightbtnPressed();
    void mygoldBtnPressed();
    void BuySaleStorePressed(int tag);
    void scrollViewImageRequest();
    void imageViewTapClick(int tag);
    void dateTimerClick();
    void alertView(ui::AlertView& alert, int buttonIndex) override;

    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> m_tableView;
    std::vector<FixedTermProduct> m_producetList;
    std::shared_ptr<PriceTitleView> titleView;
    std::shared_ptr<ui::Label> _dateLabel;
    std::shared_ptr<ui::ImageView> noLoginView;
    std::shared_ptr<kits::RefreshHeader> header_;
    std::shared_ptr<ui::Label> pricelabel;
    std::shared_ptr<ui::Label> totalpricelabel;
    nlohmann::json m_MyGolddic;
    std::shared_ptr<LoopScrollView> _loopScrollView;
    std::vector<CarouselItem> _imageDataArr;

    const std::shared_ptr<foundation::Timer>& dateTimer() const { return m_dateTimer; }

private:
    std::shared_ptr<ViewController> me();
    // The pull-to-refresh header: the products, the balances and the banner again.
    void headerPulled();
    void requestProducts();
    void requestMyGold();
    void myGoldArrived(const nlohmann::json& record);
    void addEntryRow(ui::View& header);
    void addBalances(ui::View& header);
    void addLoginPicture(ui::View& header);
    void pushLogin(bool titled);
    void pushBuy();
    void push(const std::shared_ptr<ui::ViewController>& screen);
    bool priceKnown(const char* toast);

    std::shared_ptr<foundation::Timer> m_dateTimer;
    std::shared_ptr<void> m_homeDataObservation;
};
