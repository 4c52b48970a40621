#pragma once

#include "core/BaseViewController.h"
#include "market/CarouselItem.h"

#include "platform/ui/CollectionView.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kits {
class RefreshHeader;
}
namespace ui {
class Button;
class Label;
class ScrollView;
} // namespace ui

// The home tab: on one scrolling page the customer's balances (or a register/login banner), the
// entries into red packets and invitations, the live price with a buy button, the strip of
// promotional images and two introduction pages. It fetches the main-page data each time it is
// shown, applies it to the session and keeps it for the holdings screen.
class YTMainViewController : public BaseViewController,
                             public ui::CollectionViewDataSource,
                             public ui::CollectionViewDelegate {
public:
    static constexpr int kRedPacketTag = 1000;
    static constexpr int kInviteFriendTag = 1001;
    // The hide toggle's tag, for scripts (it shows only a picture).
    static constexpr int kHideToggleTag = 2000;
    static constexpr int kStripTag = 3000;
    static constexpr int kOneMinuteTag = 4000;
    static constexpr int kFiveAdvantagesTag = 4001;
    static constexpr const char* kHiddenFigures = "****";
    static constexpr const char* kNoFigure = "— —";
    static constexpr const char* kNoNetwork = "再好的软件没有网络也是不行的哦";

    std::string_view className() const override { return "YTMainViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The blocks of the page and what their taps do.
    void noLoginAndCreateView();
    void loginViewtap();
    void myGoldHeardCreateView();
    void myGoldViewtap();
    void hideMyGoldBtnClick();
    void requestMyGoldData();
    void redPacketAndFriendBtn();
    void redPacketAndFriendBtnClick(int tag);
    void currentGoldCreateView();
    void buyCurrentGoldBtnClick();
    void preferentialCreateView();
    void scrollViewImageRequest();
    void introduceImageCreateImageView();
    void imageViewtap(int tag);

    // The image strip.
    int numberOfItems(ui::CollectionView& collectionView, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& collectionView,
                                                        const ui::IndexPath& indexPath) override;
    ui::Size sizeForItem(ui::CollectionView& collectionView, const ui::CollectionViewFlowLayout& layout,
                         const ui::IndexPath& indexPath) override;
    ui::EdgeInsets insetForSection(ui::CollectionView& collectionView,
                                   const ui::CollectionViewFlowLayout& layout, int section) override;
    void didSelectItem(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::ScrollView> _backScrollView;
    std::shared_ptr<kits::RefreshHeader> _headerRefresh;
    std::shared_ptr<ui::View> _loginView;
    std::shared_ptr<ui::View> _myGoldView;
    std::shared_ptr<ui::Label> _earningsLabel;
    std::shared_ptr<ui::Label> _myGoldlabel;
    std::shared_ptr<ui::Button> _earningHideBtn;
    // The kept main-page record; null before the first success.
    nlohmann::json _myGoldData;
    std::shared_ptr<ui::View> _redPacketAndFriendBackView;
    std::shared_ptr<ui::View> _currentGoldBackView;
    std::shared_ptr<ui::View> _preferentialBackView;
    std::shared_ptr<ui::Label> _goldPriceLabel;
    std::shared_ptr<ui::CollectionView> _collectionView;
    std::vector<CarouselItem> _preferentialImageDataArr;

private:
    std::shared_ptr<YTMainViewController> me();
    void createPage();
    // The pull-to-refresh header: the balances and the banner again.
    void headerPulled();
    void myGoldDataArrived(const nlohmann::json& record);
    void showFigures(const std::string& earnings, const std::string& gold);
    // The check before an entry: a known price, then a session. True when the target may open.
    bool entryAllowed();
    void pushLogin(bool titled);
    void push(const std::shared_ptr<ui::ViewController>& screen);
    void observePrice();
    void goldPriceChanged(const std::string& oldPrice, const std::string& price);
};
