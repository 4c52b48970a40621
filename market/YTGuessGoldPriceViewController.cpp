/*
 * Shows a game page in a web view and shares a link to the game through WeChat. The opener has to
 * set htmlRequest before the view loads, because viewDidLoad builds the final address from it and
 * starts the load. The web view's callbacks then show and hide the progress display. The share
 * button takes a separate path: it sends a link built from the settings, and the outcome comes
 * back to shareEnded.
 */
#include "market/YTGuessGoldPriceViewController.h"

#include "core/UserInfo.h"
#include "market/WebAddress.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Settings.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/net/FormEncoding.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"

namespace {

constexpr const char* kShareText = "太棒了！猜黄金价格涨跌，每天最多能获得10毫克黄金！";
constexpr const char* kShareTitle = "猜金价 得黄金";
constexpr const char* kGameEntryPath = "/goldGame/intoGame";

// The share needs a file path, so an icon that is missing or has no path is replaced by the plain
// name "icon.png".
std::string shareImage() {
    auto icon = ui::Image::named("icon");
    return icon && !icon->path().empty() ? icon->path() : "icon.png";
}

void guessGoldPriceShowAlert(const std::string& title, std::optional<std::string> message,
                             const std::string& button) {
    auto alert =
        ui::make<ui::AlertView>(title, std::move(message), nullptr, button, std::vector<std::string>{});
    alert->show();
}

} // namespace

// The game entry is itself an address inside a query, so it is form-encoded: a slash becomes %2F,
// and its characters cannot be taken for parts of the outer address. The "#wechat_redirect"
// fragment has to stay at the end.
std::string YTGuessGoldPriceViewController::shareLink() {
    const foundation::Settings& settings = *foundation::Environment::current().settings;
    return settings.gameShareURLBase + "?appid=" + settings.gameShareAppId +
           "&redirect_uri=" + net::formComponent(settings.gatewayBaseURL + kGameEntryPath) +
           "&response_type=code&scope=snsapi_base&state=" + settings.gameShareState + "#wechat_redirect";
}

void YTGuessGoldPriceViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("猜金价");
    initNav();
    ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    _webView = ui::make<ui::WebView>(ui::Rect{0, 0, frame.width(), frame.height() - 44});
    _webView->setBackgroundColor(ui::Color::clear());
    // Set before the load starts, so that the progress display catches the first callback.
    _webView->setDelegate(std::static_pointer_cast<YTGuessGoldPriceViewController>(self()));
    view()->addSubview(_webView);
    // An address that fails the check is not loaded, and the web view stays empty.
    if (WebAddress::isWebAddress(htmlRequest)) _webView->loadRequest(gameAddress());
}

// Joins the parts without a separator. With htmlRequest ending in "phone=" and the number 123, the
// result ends in "phone=123&type=1"; with nobody logged in it ends in "phone=&type=1".
std::string YTGuessGoldPriceViewController::gameAddress() const {
    const UserInfo& info = UserInfo::shared();
    return htmlRequest + (info.m_isLogin ? info.m_phone : std::string()) + "&type=1";
}

void YTGuessGoldPriceViewController::initNav() {
    auto holder = ui::make<ui::View>(ui::Rect{0, 0, 90, 30});
    holder->setBackgroundColor(ui::Color::clear());
    auto share = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, 0, 90, 30});
    share->setTitle("分享");
    share->setTitleColor(ui::Color::rgb(234, 110, 9));
    share->addTarget(ui::ControlEvent::TouchUpInside,
                     bindAction(&YTGuessGoldPriceViewController::rightbtnPressed));
    holder->addSubview(share);
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(holder));
}

void YTGuessGoldPriceViewController::rightbtnPressed() {
    kits::ShareParameters parameters;
    parameters.text = kShareText;
    parameters.images = {shareImage()};
    parameters.url = shareLink();
    parameters.title = kShareTitle;
    parameters.contentType = kits::ShareContentType::Automatic;
    kits::ShareKit::shared().share(kits::ShareChannel::WeChatSession, parameters,
                                   bindBlock(&YTGuessGoldPriceViewController::shareEnded));
}

// States other than Success and Fail show no alert. The error text is used for a failure alone.
void YTGuessGoldPriceViewController::shareEnded(kits::ShareState state, const std::string& error) {
    if (state == kits::ShareState::Success) guessGoldPriceShowAlert("分享成功", std::nullopt, "确定");
    if (state == kits::ShareState::Fail) guessGoldPriceShowAlert("分享失败", error, "OK");
}

void YTGuessGoldPriceViewController::webViewDidStartLoad(ui::WebView&) {
    kits::ProgressHUD::showHUDAddedTo(view(), true);
}

void YTGuessGoldPriceViewController::webViewDidFinishLoad(ui::WebView&) {
    kits::ProgressHUD::hideHUDForView(view(), true);
}

// A failed load has to hide the display as well, or it would stay over the page.
void YTGuessGoldPriceViewController::webViewDidFailLoad(ui::WebView&, const std::string&) {
    kits::ProgressHUD::hideHUDForView(view(), true);
}
