// The blocks of the home tab's page, top to bottom: each at a fixed place in the page, as wide as the
// screen.
#include "market/YTMainViewController.h"

#include "core/SessionDefaults.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "market/YTHomeCollectionViewCell.h"

#include "platform/kits/RefreshHeader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// The tops below are fixed numbers, each the end of the block above plus a gap of 10: 215 + 10 =
// 225, 225 + 70 + 10 = 305, 305 + 120 + 10 = 435, 435 + 155 + 10 = 600. A block that changes its
// height needs the tops of the blocks under it moved by the same amount.
constexpr double kMainBlocksHeaderHeight = 215;
constexpr double kMainBlocksEntryRowTop = 225;
constexpr double kMainBlocksEntryRowHeight = 70;
constexpr double kMainBlocksCardTop = 305;
constexpr double kCardHeight = 120;
// Measured from the card's top, not the page's. The buy button is centred in what remains of the
// card under this line.
constexpr double kCardLineTop = 37;
constexpr double kStripTop = 435;
constexpr double kStripHeight = 155;
constexpr double kIntroTop = 600;
// Also left under the last picture, because it is added after each one.
constexpr double kIntroGap = 10;
// The intro pictures are 375 by 130 points, scaled to the width.
constexpr double kIntroAspect = 130.0 / 375.0;
// The page leaves this much of the application frame to the tab bar.
constexpr double kPageShortening = 29;

// Shows through in the gaps between the blocks.
ui::Color pageColor() {
    return ui::Color{0.95, 0.96, 0.97};
}
ui::Color headerRed() {
    return ui::Color{0.94, 0.32, 0.2};
}
ui::Color cardOrange() {
    return ui::Color{0.99, 0.48, 0.35};
}

// Read from the device when a frame is worked out, so all blocks built together share one width.
double mainBlocksWidth() {
    return ui::DeviceProfile::current().applicationFrame().width();
}

// The frame is relative to the block that will hold the label. The label is not added anywhere;
// the caller does that.
std::shared_ptr<ui::Label> mainBlocksLabel(const ui::Rect& frame, const std::string& text,
                                           const ui::Font& font, const ui::Color& color,
                                           ui::TextAlignment alignment = ui::TextAlignment::Left) {
    auto made = ui::make<ui::Label>(frame);
    made->setText(text);
    made->setFont(font);
    made->setTextColor(color);
    made->setTextAlignment(alignment);
    return made;
}

// The frame spans the full width from x = 0, so centring the text centres it on the screen
// whatever its length.
std::shared_ptr<ui::Label> whiteCentred(double top, double height, const std::string& text, double size) {
    return mainBlocksLabel({0, top, mainBlocksWidth(), height}, text, ui::Font::systemFont(size),
                           ui::Color::whiteColor(), ui::TextAlignment::Center);
}

// Children use coordinates inside the block, with y = 0 at its own top. The caller fills the block
// and then adds it to the page.
std::shared_ptr<ui::View> block(double top, double height, const ui::Color& color) {
    auto made = ui::make<ui::View>(ui::Rect{0, top, mainBlocksWidth(), height});
    made->setBackgroundColor(color);
    return made;
}

} // namespace

// The page is the application frame's height less 29 points. With the navigation bar hidden the view
// starts at the top of the screen, under the status bar, so the page ends at the tab bar's top.
void YTMainViewController::createPage() {
    ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    // Has to exist before any other block is created: those methods add to _backScrollView without
    // checking it.
    _backScrollView =
        ui::make<ui::ScrollView>(ui::Rect{0, 0, frame.width(), frame.height() - kPageShortening});
    _backScrollView->setBackgroundColor(pageColor());
    _backScrollView->showsVerticalScrollIndicator = false;
    view()->addSubview(_backScrollView);
}

// Takes the same rectangle as the balances block (top 0, height 215), so the two are alternatives:
// if both are visible, the one added later covers the other.
void YTMainViewController::noLoginAndCreateView() {
    _loginView = block(0, kMainBlocksHeaderHeight, headerRed());
    _loginView->addSubview(whiteCentred(85, 30, "注册/登录", 29));
    // The recogniser sits on the whole red block rather than on the text, so a tap anywhere in it
    // counts.
    _loginView->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(bindGesture(&YTMainViewController::loginViewtap)));
    _backScrollView->addSubview(_loginView);
}

void YTMainViewController::myGoldHeardCreateView() {
    _myGoldView = block(0, kMainBlocksHeaderHeight, headerRed());
    _myGoldView->addSubview(whiteCentred(49, 20, "昨天收益(克)", 15));
    // This label and _myGoldlabel are members, unlike the fixed captions, because their text is
    // replaced later. Until then both show the dash and not a zero, which could be taken for a
    // real balance.
    _earningsLabel = whiteCentred(80, 52, kNoFigure, 52);
    _myGoldView->addSubview(_earningsLabel);
    _myGoldView->addSubview(whiteCentred(155, 20, "我的黄金(克)", 15));
    _myGoldlabel = whiteCentred(180, 22, kNoFigure, 18);
    _myGoldView->addSubview(_myGoldlabel);

    // Ends 16 points before the right edge (40 - 24). It is a picture with no action of its own;
    // the block's recogniser handles the tap.
    auto arrow = ui::make<ui::ImageView>(ui::Rect{mainBlocksWidth() - 40, 100, 24, 24});
    arrow->setImage(ui::Image::named("yt_xiangqing_Image"));
    _myGoldView->addSubview(arrow);

    _earningHideBtn = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{15, 30, 32, 32});
    _earningHideBtn->setTag(kHideToggleTag);
    _earningHideBtn->setImage(ui::Image::named("yt_hideNormalImage"));
    _earningHideBtn->setImage(ui::Image::named("yt_hideSeletImage"), ui::ControlState::Selected);
    // Restores the stored choice to the button's picture only. The labels still hold the dash at
    // this point, so there are no figures to mask yet.
    _earningHideBtn->setSelected(UntitlyFile::boolForKey(SessionDefaults::kMyGoldHideBtnState));
    _earningHideBtn->addTarget(ui::ControlEvent::TouchUpInside,
                               bindAction(&YTMainViewController::hideMyGoldBtnClick));
    _myGoldView->addSubview(_earningHideBtn);
    _myGoldView->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(bindGesture(&YTMainViewController::myGoldViewtap)));
    _backScrollView->addSubview(_myGoldView);
}

void YTMainViewController::redPacketAndFriendBtn() {
    struct Entry {
        int tag;
        const char* icon;
        const char* title;
        ui::Color titleColor;
        const char* subtitle;
    };
    // Order gives position: the first entry fills the left half, the second the right. The loop
    // below runs to 2, so a further entry needs both that bound and the width of a half changed.
    const Entry entries[] = {
        {kRedPacketTag, "yt_redPacket", "红包/优惠券", ui::Color{0.95, 0.39, 0.44}, "给好友发个红包"},
        {kInviteFriendTag, "yt_inviteFriend", "邀请好友", ui::Color{0.97, 0.64, 0.07}, "一起来体验"},
    };
    const double half = mainBlocksWidth() / 2;
    _redPacketAndFriendBackView =
        block(kMainBlocksEntryRowTop, kMainBlocksEntryRowHeight, ui::Color::whiteColor());
    for (int i = 0; i < 2; ++i) {
        const Entry& entry = entries[i];
        const double left = i * half;
        // 12.5 above and below centres the 45-point icon in the row of 70.
        auto icon = ui::make<ui::ImageView>(ui::Rect{left + 15, 12.5, 45, 45});
        icon->setImage(ui::Image::named(entry.icon));
        _redPacketAndFriendBackView->addSubview(icon);
        // Starts 70 points into the half and is half - 75 wide, so it stops 5 points before the
        // half ends. On a 375-point screen that is 112.5 points of text in a half of 187.5.
        _redPacketAndFriendBackView->addSubview(mainBlocksLabel(
            {left + 70, 15, half - 75, 18}, entry.title, ui::Font::systemFont(15, 0.6), entry.titleColor));
        _redPacketAndFriendBackView->addSubview(mainBlocksLabel(
            {left + 70, 35, half - 75, 15}, entry.subtitle, ui::Font::systemFont(11), ui::Color::white(0.6)));
        // Clear, as large as the half and added after the icon and texts, so it lies over them and
        // takes the taps for all of them.
        auto button =
            ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{left, 0, half, kMainBlocksEntryRowHeight});
        button->setBackgroundColor(ui::Color::clear());
        button->setTag(entry.tag);
        // The tag is bound into the action, so the handler receives it as its argument and need
        // not look at the button.
        button->addTarget(ui::ControlEvent::TouchUpInside,
                          bindAction(&YTMainViewController::redPacketAndFriendBtnClick, entry.tag));
        _redPacketAndFriendBackView->addSubview(button);
    }
    // Added after the loop so that it lies above the buttons. 15 points are left free at each end:
    // 15 + 40 + 15 = 70.
    auto divider = ui::make<ui::View>(ui::Rect{half, 15, 1, kMainBlocksEntryRowHeight - 30});
    divider->setBackgroundColor(ui::Color::white(0.88));
    _redPacketAndFriendBackView->addSubview(divider);
    _backScrollView->addSubview(_redPacketAndFriendBackView);
}

void YTMainViewController::currentGoldCreateView() {
    _currentGoldBackView = block(kMainBlocksCardTop, kCardHeight, ui::Color::whiteColor());
    auto& card = *_currentGoldBackView;
    card.addSubview(
        mainBlocksLabel({5, 8.5, 62, 20}, "活期金", ui::Font::systemFont(17), ui::Color::black()));
    auto flexible = mainBlocksLabel({72, 8.5, 70, 20}, "灵活买卖", ui::Font::systemFont(14), cardOrange(),
                                    ui::TextAlignment::Center);
    // Half the label's height of 20, which makes its ends round.
    flexible->layer().cornerRadius = 10;
    flexible->layer().borderWidth = 0.6;
    flexible->layer().borderColor = cardOrange();
    card.addSubview(flexible);
    auto line = ui::make<ui::View>(ui::Rect{0, kCardLineTop, mainBlocksWidth(), 0.6});
    line->setBackgroundColor(ui::Color::white(0.88));
    card.addSubview(line);

    // Fixed at 100 points wide, from 15 to 115, where the unit caption begins. The caption does
    // not follow the length of the price.
    _goldPriceLabel = mainBlocksLabel({15, 50, 100, 30}, kNoFigure, ui::Font::systemFont(30), cardOrange());
    card.addSubview(_goldPriceLabel);
    card.addSubview(mainBlocksLabel({115, 60, 45, 18}, "元/克", ui::Font::systemFont(15), cardOrange()));
    // Ends at the width less 115, which leaves 8 points before the buy button at the width less
    // 107.
    card.addSubview(mainBlocksLabel({15, 85, mainBlocksWidth() - 130, 18},
                                    " 最新金价(参考上海黄金交易所金价)", ui::Font::systemFont(12),
                                    ui::Color::white(0.6)));

    const double buttonHeight = 42;
    // Centres the button between the line and the card's bottom: 37 + (120 - 37 - 42) / 2 = 57.5.
    const double buttonTop = kCardLineTop + (kCardHeight - kCardLineTop - buttonHeight) / 2;
    auto buy = ui::make<ui::Button>(ui::ButtonType::Custom,
                                    ui::Rect{mainBlocksWidth() - 107, buttonTop, 88, buttonHeight});
    buy->setTitle("购买");
    buy->setTitleColor(ui::Color::whiteColor());
    buy->setBackgroundColor(cardOrange());
    buy->layer().cornerRadius = 3;
    buy->addTarget(ui::ControlEvent::TouchUpInside,
                   bindAction(&YTMainViewController::buyCurrentGoldBtnClick));
    card.addSubview(buy);
    _backScrollView->addSubview(_currentGoldBackView);
    // Kept after the creation of _goldPriceLabel, so the label exists before the price is watched.
    observePrice();
}

void YTMainViewController::preferentialCreateView() {
    _preferentialBackView = block(kStripTop, kStripHeight, ui::Color::whiteColor());
    _preferentialBackView->addSubview(
        mainBlocksLabel({15, 8.5, 100, 20}, "最新消息", ui::Font::systemFont(17), ui::Color::black()));

    auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
    layout->scrollDirection = ui::CollectionViewScrollDirection::Horizontal;
    // Covers 37 to 142 of the block's 155 points, under the heading.
    _collectionView = ui::make<ui::CollectionView>(ui::Rect{5, 37, mainBlocksWidth() - 10, 105}, layout);
    _collectionView->setBackgroundColor(ui::Color::whiteColor());
    _collectionView->setTag(kStripTag);
    _collectionView->showsHorizontalScrollIndicator = false;
    // Done before the data source is set, so the identifier is known by the time cells are asked
    // for.
    _collectionView->registerClass<YTHomeCollectionViewCell>(YTHomeCollectionViewCell::kReuseIdentifier);
    _collectionView->setDataSource(me());
    _collectionView->setDelegate(me());
    _preferentialBackView->addSubview(_collectionView);
    _backScrollView->addSubview(_preferentialBackView);
    // Sent last, when the strip that will show the images exists. Creating this block therefore
    // always starts a request.
    scrollViewImageRequest();
}

void YTMainViewController::introduceImageCreateImageView() {
    // Keeps the pictures' proportions: 130 points high on a screen 375 wide, about 143.5 on one
    // 414 wide.
    const double height = kIntroAspect * mainBlocksWidth();
    const struct {
        int tag;
        const char* image;
    } intros[] = {{kOneMinuteTag, "YT_oneMinImage"}, {kFiveAdvantagesTag, "YT_fiveAdvantageImage"}};
    double top = kIntroTop;
    for (const auto& intro : intros) {
        auto image = ui::make<ui::ImageView>(ui::Rect{0, top, mainBlocksWidth(), height});
        image->setImage(ui::Image::named(intro.image));
        image->setBackgroundColor(ui::Color::whiteColor());
        image->setTag(intro.tag);
        // The picture itself is the tap target here; no clear button lies over it as in the entry
        // row.
        image->setUserInteractionEnabled(true);
        image->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            bindGesture(&YTMainViewController::imageViewtap, intro.tag)));
        _backScrollView->addSubview(image);
        top += height + kIntroGap;
    }
    // After the loop top is the end of the page, last gap included: 600 + 2 × (130 + 10) = 880 on
    // a 375-point screen. This is the one place here that sets the scrolling height, so a block
    // added further down must raise it.
    _backScrollView->setContentSize({mainBlocksWidth(), top});
}
