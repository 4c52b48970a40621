#pragma once

#include "core/BaseViewController.h"
#include "promotions/CouponOffer.h"
#include "promotions/ReceivedRedPacketRecord.h"

#include "platform/ui/TableView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foundation {
class Timer;
}
namespace kits {
class SoundPlayer;
}
namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class PacketTabs;

// "红包|优惠券": page one lists the red packets the customer received, each opened with falling coins and
// a sound, and "我要发红包"; page two lists the platform's coupon offers, claimed or shared, with the
// invitation button on its first row.
class RedPacketViewController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    static constexpr int kPagerTag = 200;
    static constexpr int kReceivedTableTag = 20000;
    static constexpr int kOffersTableTag = 20001;
    static constexpr int kOpenButtonTag = 30000;
    static constexpr int kCoinCount = 100;
    static constexpr double kCoinTick = 0.1;
    static constexpr double kCoinTickFor = 1.0;
    static constexpr double kCoinFall = 2.0;

    RedPacketViewController();
    ~RedPacketViewController() override;
    std::string_view className() const override { return "RedPacketViewController"; }

    void viewWillAppear(bool animated) override;
    void viewDidLoad() override;
    void _initSubViews();
    void rightbtnPressed();
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    // Loads page one (the received packets) and page two (the offers).
    void getLoadData();
    void getData();
    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void redPackBtnPressed();
    void buttonAction(int page);
    void inviteButtonAction();
    // Claims the offer of the button's row, or shares it once claimed.
    void getBtnPressed(ui::Button& button);
    // Opens the red packet of the button's row.
    void openButtonAction(ui::Button& button);
    void makeSnow();
    void snowFall(const std::shared_ptr<ui::ImageView>& coin);

    std::vector<ReceivedRedPacketRecord> m_getRedPackstList;
    std::vector<CouponOffer> m_redPackstList;
    int pageWhich = 0;
    std::string ID;
    std::shared_ptr<ui::Button> _redPackButton;
    std::shared_ptr<ui::Label> _noticLable;
    std::shared_ptr<ui::Label> _offersNotice;
    // The coins of the latest opening that have not dropped yet.
    std::shared_ptr<std::vector<std::shared_ptr<ui::ImageView>>> _imagesArray;
    std::shared_ptr<kits::SoundPlayer> _player;
    std::unique_ptr<PacketTabs> tabs;

private:
    std::shared_ptr<ui::TableView> table(int tag) const;
    void switchTo(int page);
    void receivedArrived(bool success, const nlohmann::json& data);
    void offersArrived(bool success, const nlohmann::json& data);
    void fillReceivedCell(ui::TableViewCell& cell, const ReceivedRedPacketRecord& record);
    void fillOfferCell(ui::TableViewCell& cell, int row, const CouponOffer& offer);
    std::optional<int> rowOf(ui::Button& button, int tableTag) const;
    void shareOffer(const CouponOffer& offer);
    void opened();
    void startCoins();

    std::shared_ptr<foundation::Timer> m_coinTimer;
};
