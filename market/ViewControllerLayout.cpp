// The older home screen's navigation bar and the upper page that heads its product list.
#include "market/ViewController.h"

#include "market/LoopScrollView.h"
#include "market/PriceTitleView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// The parts are stacked by fixed offsets: the picture fills 0 to 200, the entry row 200 to 300,
// and the banner starts at 312 after a gap of 12. Changing the picture's height means moving the
// row and the banner too.
constexpr double kPictureHeight = 200;
constexpr double kLayoutEntryRowTop = 200;
constexpr double kLayoutEntryRowHeight = 100;
constexpr double kBannerTop = 312;
constexpr double kEntrySize = 45;

double layoutWidth() {
    return ui::DeviceProfile::current().applicationFrame().width();
}

// The label starts at the left edge, so centring on the screen works only with the default full
// width. A narrower label has to be given its place by the caller. The default width is worked out
// anew at each call.
std::shared_ptr<ui::Label> centred(double top, double height, const std::string& text, double size,
                                   const ui::Color& color, double labelWidth = layoutWidth()) {
    auto label = ui::make<ui::Label>(ui::Rect{0, top, labelWidth, height});
    label->setText(text);
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

std::shared_ptr<ui::ImageView> homePicture() {
    auto picture = ui::make<ui::ImageView>(ui::Rect{0, 0, layoutWidth(), kPictureHeight});
    picture->setImage(ui::Image::named("首页背景.png"));
    // Needed because both pictures made here take taps, and one of them also holds a button.
    picture->setUserInteractionEnabled(true);
    return picture;
}

} // namespace

// Called once from viewDidLoad. It sets titleView and _dateLabel, which viewWillAppear and
// dateTimerClick use without a null check.
void ViewController::initNav() {
    titleView = PriceTitleView::installIn(*this);

    auto item = ui::make<ui::View>(ui::Rect{0, 0, 50, 40});
    auto sign = ui::make<ui::ImageView>(ui::Rect{10, 5, 30, 30});
    sign->setImage(ui::Image::named("yt_sign"));
    item->addSubview(sign);
    _dateLabel = ui::make<ui::Label>(ui::Rect{0, 5, 50, 40});
    _dateLabel->setFont(ui::Font::systemFont(14));
    _dateLabel->setTextColor(ui::Color{0.96, 0.54, 0.17});
    _dateLabel->setTextAlignment(ui::TextAlignment::Center);
    item->addSubview(_dateLabel);
    // The button covers the whole item and is added last, so it lies over the picture and the day
    // and takes the touch wherever it lands.
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, item->bounds());
    button->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&ViewController::rightbtnPressed));
    item->addSubview(button);
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(item));

    // Fills in the day at once, since the timer first fires only after kDateInterval, 10 seconds
    // later.
    dateTimerClick();
    m_dateTimer = foundation::Environment::current().runLoop->scheduleTimer(
        kDateInterval, true, bindAction(&ViewController::dateTimerClick));
}

// Heights follow the screen width. With a width of 375 the banner is 125 high and runs from 312 to
// 437, the section title from 445 to 465, and the header ends at 475.
void ViewController::initHeaderView() {
    const double w = layoutWidth();
    auto header = ui::make<ui::View>(ui::Rect{0, 0, w, w / 3 + 350});
    addBalances(*header);
    // Added after the balances with the same frame, so the login picture covers them until
    // viewWillAppear hides it.
    addLoginPicture(*header);
    addEntryRow(*header);

    _loopScrollView = ui::make<LoopScrollView>(ui::Rect{0, kBannerTop, w, w / 3});
    header->addSubview(_loopScrollView);

    auto marker = ui::make<ui::View>(ui::Rect{0, w / 3 + 320, 5, 20});
    marker->setBackgroundColor(ui::Color::rgb(54, 168, 255));
    header->addSubview(marker);
    auto title = ui::make<ui::Label>(ui::Rect{15, w / 3 + 320, 100, 20});
    title->setText("定期金");
    title->setFont(ui::Font::systemFont(15));
    title->setTextColor(ui::Color::darkGray());
    header->addSubview(title);
    m_tableView->setTableHeaderView(header);
    // Must come after the banner is created, because the request begins by stopping the banner's
    // timer.
    scrollViewImageRequest();
}

// The picture and the button on it lead to the same action, so a tap anywhere on the balances
// opens the holdings.
void ViewController::addBalances(ui::View& header) {
    auto picture = homePicture();
    picture->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(bindGesture(&ViewController::mygoldBtnPressed)));
    picture->addSubview(centred(20, 20, "昨天收益(克)", 17, ui::Color::whiteColor()));
    // Stays at "0.00" until myGoldArrived writes the first answer; the same holds for the total
    // below.
    pricelabel = centred(55, 62, "0.00", 59, ui::Color::whiteColor());
    picture->addSubview(pricelabel);
    auto mine = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 130, layoutWidth(), 20});
    mine->setTitle("我的黄金(克)");
    mine->setTitleColor(ui::Color::whiteColor());
    mine->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&ViewController::mygoldBtnPressed));
    picture->addSubview(mine);
    totalpricelabel = centred(155, 30, "0.00", 26, ui::Color::whiteColor());
    picture->addSubview(totalpricelabel);
    header.addSubview(picture);
}

// The picture is kept in noLoginView so that it can be shown or hidden by login state. Its tap
// opens the login screen with a title, unlike the other ways there.
void ViewController::addLoginPicture(ui::View& header) {
    noLoginView = homePicture();
    noLoginView->addSubview(centred(85, 30, "注册/登录", 29, ui::Color::whiteColor()));
    noLoginView->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(bindGesture(&ViewController::imagetap)));
    header.addSubview(noLoginView);
}

void ViewController::addEntryRow(ui::View& header) {
    // Each tag must have a case in BuySaleStorePressed, or its button does nothing. The width is
    // divided by a fixed four, so a fifth entry would fall outside the row.
    const struct {
        int tag;
        const char* image;
        const char* caption;
    } entries[] = {{kBuyTag, "yt_buy", "买金"},
                   {kSellTag, "yt_sell", "卖金"},
                   {kRedPacketTag, "yt_fahongbao", "红包"},
                   {kInviteTag, "yt_yaoqinghaoyou", "邀请好友"}};
    const double quarter = layoutWidth() / 4;
    auto row = ui::make<ui::View>(ui::Rect{0, kLayoutEntryRowTop, layoutWidth(), kLayoutEntryRowHeight});
    row->setBackgroundColor(ui::Color::whiteColor());
    double left = 0;
    for (const auto& entry : entries) {
        // Centres the button in its column: at a width of 375 a column is 93.75 wide, so the first
        // button starts at 24.375 and the second at 118.125.
        auto button = ui::make<ui::Button>(
            ui::ButtonType::Custom, ui::Rect{left + (quarter - kEntrySize) / 2, 15, kEntrySize, kEntrySize});
        button->setBackgroundImage(ui::Image::named(entry.image));
        button->setTag(entry.tag);
        button->addTarget(ui::ControlEvent::TouchUpInside,
                          bindAction(&ViewController::BuySaleStorePressed, entry.tag));
        row->addSubview(button);
        auto caption = centred(70, 15, entry.caption, 12, ui::Color::white(0.62), quarter);
        // The helper placed the caption at the left edge; this moves it under its own button.
        caption->setFrame({left, 70, quarter, 15});
        row->addSubview(caption);
        left += quarter;
    }
    header.addSubview(row);
}
