/*
 * Shows an offer picture with four share buttons and fills both from a single request made when
 * the view loads. The answer's picture goes straight into the image view, while its title, content
 * and address wait in members until a button is tapped. Each tap reaches shareTo with the button's
 * index, which InviteShareChannels turns into a share.
 */
#include "promotions/InviteFriendsViewController.h"

#include "core/AnswerFields.h"
#include "promotions/InviteRecordViewController.h"
#include "promotions/InviteShareChannels.h"
#include "promotions/PacketShare.h"

#include "platform/kits/ImageLoader.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

namespace {

using nlohmann::json;

// The order matters: a position here names the button's picture and is also the index handed to
// InviteShareChannels::share, so both must be changed together.
const char* const kInviteFriendsChannels[] = {"微信", "朋友圈", "短信", "新浪"};

} // namespace

void InviteFriendsViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::rgb(52, 49, 80));
    // The image view has to exist before getData runs, because the answer's callback hands it to
    // the image loader.
    layout();
    // Only type "1" gets this title and the button that leads to the invitation records; other
    // types show the same picture and share buttons without them.
    if (m_type == "1") {
        setTitle("邀请好友");
        auto holder = ui::make<ui::View>(ui::Rect{0, 0, 90, 30});
        holder->setBackgroundColor(ui::Color::clear());
        auto history = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, 0, 90, 30});
        history->setTitle("邀请历史");
        history->setTitleColor(ui::Color::rgb(234, 110, 9));
        history->addTarget(ui::ControlEvent::TouchUpInside,
                           bindAction(&InviteFriendsViewController::rightbtnsPressed));
        holder->addSubview(history);
        navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(holder));
    }
    getData();
}

// The page's layout: the offer picture above a row of the four share buttons.
void InviteFriendsViewController::layout() {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    m_imageview = ui::make<ui::ImageView>(ui::Rect{20, 20, width - 40, 280});
    m_imageview->setContentMode(ui::ContentMode::AspectFit);
    view()->addSubview(m_imageview);
    for (int i = 0; i < 4; ++i) {
        auto button = ui::make<ui::Button>(ui::ButtonType::Custom,
                                           ui::Rect{(width / 4 - 50) / 2 + i * width / 4, 330, 50, 50});
        button->setImage(ui::Image::named(kInviteFriendsChannels[i]));
        button->addTarget(ui::ControlEvent::TouchUpInside,
                          bindAction(&InviteFriendsViewController::shareTo, i));
        view()->addSubview(button);
    }
}

void InviteFriendsViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Brings the navigation bar back at each appearance, in case another screen of the stack has
    // hidden it.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

void InviteFriendsViewController::getData() {
    std::weak_ptr<ui::ViewController> weak = self();
    startRequestDatawithPathNoHUD(
        "person/invateFriend", {{"couponId", m_id}}, [weak](bool success, const json& data) {
            // The cast keeps a null pointer null, so one test covers both a closed screen and a
            // failed request. On failure the picture and the share texts stay as they were.
            auto me = std::static_pointer_cast<InviteFriendsViewController>(weak.lock());
            if (!me || !success) return;
            kits::ImageLoader::shared().setImage(me->m_imageview, AnswerFields::text(data, "picurl"),
                                                 nullptr);
            me->m_title = AnswerFields::text(data, "title");
            me->m_content = AnswerFields::text(data, "content");
            me->m_url = AnswerFields::text(data, "url");
        });
}

void InviteFriendsViewController::rightbtnsPressed() {
    if (auto navigation = navigationController())
        navigation->pushViewController(ui::make<InviteRecordViewController>(), true);
}

void InviteFriendsViewController::shareTo(int index) {
    // The members are read at the moment of the tap, so a share carries what the last successful
    // answer left in them.
    InviteShareChannels::share(index, m_content, {PacketShare::iconImage()}, m_url, m_title);
}

// TapShare to TapShare4 are shareTo with a fixed index, 0 to 3, in the order of
// kInviteFriendsChannels.
void InviteFriendsViewController::TapShare() {
    shareTo(0);
}
void InviteFriendsViewController::TapShare2() {
    shareTo(1);
}
void InviteFriendsViewController::TapShare3() {
    shareTo(2);
}
void InviteFriendsViewController::TapShare4() {
    shareTo(3);
}
