#include "promotions/YTInviteFriendsViewController.h"

#include "core/AnswerFields.h"
#include "core/ExtraURLManager.h"
#include "core/UserInfo.h"
#include "core/YTMainWebViewController.h"
#include "promotions/InviteRecordViewController.h"
#include "promotions/InviteShareChannels.h"
#include "promotions/PacketShare.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ResourceFolder.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/VisualEffectView.h"

namespace {

using nlohmann::json;

const char* const kYTInviteFriendsChannels[] = {"微信", "朋友圈", "短信", "新浪"};

ui::Rect applicationFrame() {
    return ui::DeviceProfile::current().applicationFrame();
}

std::shared_ptr<ui::View> historyButton(const std::function<void()>& pressed) {
    auto holder = ui::make<ui::View>(ui::Rect{0, 0, 90, 30});
    holder->setBackgroundColor(ui::Color::clear());
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, 0, 90, 30});
    button->setTitle("邀请历史");
    button->setTitleColor(ui::Color::rgb(234, 110, 9));
    button->addTarget(ui::ControlEvent::TouchUpInside, pressed);
    holder->addSubview(button);
    return holder;
}

} // namespace

std::string YTInviteFriendsViewController::pageAddress(const std::string& page) {
    std::string address = foundation::Environment::current().settings->gatewayBaseURL;
    const std::optional<std::string>& segment = ExtraURLManager::sharedManager().extraURLStr;
    if (segment && !segment->empty()) address += *segment;
    return address + page + UserInfo::shared().m_userid;
}

void YTInviteFriendsViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    shareImageArr = {PacketShare::iconImage()};
    shareTitle = "好友邀您体验Quorvel";
    shareContent = "买黄金，赚利息。现在注册更享多重优惠。";
    shareUrl = pageAddress("/register.jsp?c=");
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(
        historyButton(bindAction(&YTInviteFriendsViewController::rightbtnsPressed))));
    setTitle("加载中...");
    const ui::Rect frame = applicationFrame();
    _webView = ui::make<ui::WebView>(ui::Rect{0, 0, frame.width(), frame.height() - 94});
    _webView->setBackgroundColor(ui::Color::clear());
    _webView->setDelegate(std::static_pointer_cast<YTInviteFriendsViewController>(self()));
    view()->addSubview(_webView);
    _webView->loadRequest(pageAddress("/yqhy.jsp?c="));

    auto bar = ui::make<ui::View>(ui::Rect{0, frame.height() - 94, frame.width(), 50});
    bar->setBackgroundColor(ui::Color::whiteColor());
    auto invite = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 0, frame.width(), 50});
    invite->setTitle("立即邀请");
    invite->setBackgroundColor(ui::Color{0.76, 0.13, 0.15});
    invite->addTarget(ui::ControlEvent::TouchUpInside,
                      bindAction(&YTInviteFriendsViewController::inviteBtnClick));
    bar->addSubview(invite);
    view()->addSubview(bar);
}

void YTInviteFriendsViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

void YTInviteFriendsViewController::rightbtnsPressed() {
    if (auto navigation = navigationController())
        navigation->pushViewController(ui::make<InviteRecordViewController>(), true);
}

void YTInviteFriendsViewController::getData() {
    std::weak_ptr<YTInviteFriendsViewController> weak =
        std::static_pointer_cast<YTInviteFriendsViewController>(self());
    startRequestDatawithPathNoHUD("person/invateFriend", json::object(),
                                  [weak](bool success, const json& data) {
                                      auto me = weak.lock();
                                      if (!me || !success) return;
                                      me->shareTitle = AnswerFields::text(data, "title");
                                      me->shareContent = AnswerFields::text(data, "content");
                                      me->shareUrl = AnswerFields::text(data, "url");
                                  });
}

void YTInviteFriendsViewController::inviteBtnClick() {
    view()->addSubview(addPopupView());
    slideSheet(view()->bounds().height() - 230, {});
}

std::shared_ptr<ui::View> YTInviteFriendsViewController::addPopupView() {
    auto dimming = ui::make<ui::VisualEffectView>(ui::BlurEffectStyle::Dark, view()->bounds());
    dimming->setTag(kDimmingTag);
    dimming->addGestureRecognizer(
        ui::make<ui::TapGestureRecognizer>(bindBlock(&YTInviteFriendsViewController::dimmingTapped)));
    view()->addSubview(dimming);
    if (_popupView) return _popupView;

    const double width = applicationFrame().width();
    _popupView = ui::make<ui::View>(ui::Rect{0, view()->bounds().height(), width, 250});
    _popupView->setBackgroundColor(ui::Color::clear());
    auto panel = ui::make<ui::View>(ui::Rect{0, 20, width, 250});
    panel->setBackgroundColor(ui::Color::whiteColor());
    panel->layer().cornerRadius = 10;
    panel->setClipsToBounds(true);
    panel->layer().borderWidth = 0.6;
    panel->layer().borderColor = ui::Color::darkGray();
    auto caption = ui::make<ui::Label>(ui::Rect{50, 10, width - 100, 20});
    caption->setText("分享到");
    caption->setTextAlignment(ui::TextAlignment::Center);
    caption->setFont(ui::Font::systemFont(18));
    caption->setTextColor(ui::Color{0.95, 0.58, 0.21});
    panel->addSubview(caption);
    for (int i = 0; i < 4; ++i) {
        auto button = ui::make<ui::Button>(ui::ButtonType::Custom,
                                           ui::Rect{(width / 4 - 45) / 2 + i * width / 4, 60, 45, 45});
        button->setImage(ui::Image::named(kYTInviteFriendsChannels[i]));
        button->setTag(kFirstChannelTag + i);
        button->addTarget(ui::ControlEvent::TouchUpInside,
                          bindAction(&YTInviteFriendsViewController::shareBtnClick, kFirstChannelTag + i));
        panel->addSubview(button);
        auto name = ui::make<ui::Label>(ui::Rect{(width / 4 - 60) / 2 + i * width / 4, 110, 60, 20});
        name->setText(kYTInviteFriendsChannels[i]);
        name->setTextAlignment(ui::TextAlignment::Center);
        name->setFont(ui::Font::systemFont(16));
        panel->addSubview(name);
    }
    auto line = ui::make<ui::View>(ui::Rect{0, 170, width, 0.5});
    line->setBackgroundColor(ui::Color::lightGray());
    panel->addSubview(line);
    auto cancel = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 170, width, 40});
    cancel->setTitle("取消");
    cancel->setTitleColor(ui::Color{0.94, 0.32, 0.2});
    cancel->addTarget(ui::ControlEvent::TouchUpInside,
                      bindAction(&YTInviteFriendsViewController::cancelBtnClick));
    panel->addSubview(cancel);
    _popupView->addSubview(panel);
    return _popupView;
}

void YTInviteFriendsViewController::slideSheet(double y, const std::function<void()>& done) {
    auto sheet = _popupView;
    const double width = applicationFrame().width();
    ui::Animation::animate(
        kSheetSeconds,
        [sheet, y, width] {
            sheet->setFrame({0, y, width, 250});
        },
        [done](bool) {
            if (done) done();
        });
}

void YTInviteFriendsViewController::cancelBtnClick() {
    if (auto layer = view()->viewWithTag(kDimmingTag)) layer->removeFromSuperview();
    slideSheet(view()->bounds().height(), {});
}

void YTInviteFriendsViewController::dimmingTapped(ui::GestureRecognizer& recognizer) {
    if (auto layer = recognizer.view()) tapPopupView(layer);
}

void YTInviteFriendsViewController::tapPopupView(const std::shared_ptr<ui::View>& layer) {
    slideSheet(view()->bounds().height(), [layer] { layer->removeFromSuperview(); });
}

void YTInviteFriendsViewController::shareBtnClick(int tag) {
    InviteShareChannels::share(tag - kFirstChannelTag, shareContent, shareImageArr, shareUrl, shareTitle);
}

bool YTInviteFriendsViewController::webViewShouldStartLoad(ui::WebView& webView, const std::string& url,
                                                           ui::WebNavigationType) {
    if (url.find("yfzljqvl.html") != std::string::npos) {
        webView.stopLoading();
        openLocalPage("一分钟了解", "yfzljqvl");
        return false;
    }
    if (url.find("wdys.html") != std::string::npos) {
        webView.stopLoading();
        openLocalPage("五大优势", "wdys");
        return false;
    }
    return true;
}

void YTInviteFriendsViewController::openLocalPage(const std::string& title, const std::string& resource) {
    auto page = ui::make<YTMainWebViewController>();
    page->titleStr = title;
    page->webURL = foundation::ResourceFolder::pagesPath() + "/" + resource + ".html";
    page->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

void YTInviteFriendsViewController::webViewDidFinishLoad(ui::WebView&) {
    setTitle("邀请好友");
}

void YTInviteFriendsViewController::webViewDidFailLoad(ui::WebView&, const std::string&) {
    foundation::Log::write("web 请求失败");
}
