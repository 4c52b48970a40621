/*
 * Sets up the title bar, the web view and the pull-to-refresh header once, when the view loads.
 * The header's action requests the page, and the web view's delegate calls then end the refresh.
 * Each navigation passes through webViewShouldStartLoad, which lets just the page's own address
 * through and hands other addresses to MarketRoutes.
 */
#include "market/GoldPriceViewController.h"

#include "market/GoldPriceAlertViewController.h"
#include "market/MarketRoutes.h"
#include "market/PriceTitleView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Settings.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr const char* kPagePath = "/goldval/api/mobileGoldPrice";
constexpr const char* kInvitationMarker = "cjjhd";
constexpr const char* kGameMarker = "goldGame/intoGameByPhone";
constexpr double kGoldPriceNavigationBarHeight = 44;
constexpr double kGoldPriceTabBarHeight = 49;

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// Serves both as the address to load and as the one navigations are compared with, so the two
// agree as long as the settings' host stays the same.
std::string GoldPriceViewController::pageAddress() {
    return foundation::Environment::current().settings->newsHostURL + kPagePath;
}

void GoldPriceViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    initNav();
    // The web view has to exist before the refresh header, which attaches to its scroll view.
    addWebView();
    addRefreshHeader();
}

void GoldPriceViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The price label is one object shared through the session and has one parent at a time, so it
    // is claimed again on each appearance.
    if (titleView) titleView->addPriceLabel();
}

void GoldPriceViewController::initNav() {
    titleView = PriceTitleView::installIn(*this);
    auto holder = ui::make<ui::View>(ui::Rect{0, 0, 90, 30});
    holder->setBackgroundColor(ui::Color::clear());
    auto alerts = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, 0, 90, 30});
    alerts->setTitle("金价提醒");
    alerts->setTitleColor(ui::Color::rgb(234, 110, 9));
    alerts->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&GoldPriceViewController::rightbtnPressed));
    holder->addSubview(alerts);
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(holder));
}

void GoldPriceViewController::addWebView() {
    ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    // An application frame 460 high leaves 460 - 44 - 49 = 367 for the page.
    m_web = ui::make<ui::WebView>(ui::Rect{
        0, 0, frame.width(), frame.height() - kGoldPriceNavigationBarHeight - kGoldPriceTabBarHeight});
    m_web->setOpaque(false);
    m_web->setBackgroundColor(ui::Color::whiteColor());
    m_web->setDelegate(std::static_pointer_cast<GoldPriceViewController>(self()));
    view()->addSubview(m_web);
}

void GoldPriceViewController::addRefreshHeader() {
    // Held weakly because the header sits on this web view's own scroll view; a strong capture
    // could keep the web view alive through it.
    std::weak_ptr<ui::WebView> web = m_web;
    _header = kits::RefreshHeader::attach(m_web->scrollView(), [web] {
        if (auto page = web.lock()) page->loadRequest(pageAddress());
    });
    // The first load depends on this: viewDidLoad requests no page itself.
    _header->beginRefreshing();
}

void GoldPriceViewController::rightbtnPressed() {
    auto alerts = ui::make<GoldPriceAlertViewController>();
    alerts->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(alerts, true);
}

bool GoldPriceViewController::webViewShouldStartLoad(ui::WebView& webView, const std::string& url,
                                                     ui::WebNavigationType) {
    // The whole string must match; the same address with a query added counts as a link.
    if (url == pageAddress()) return true;
    webView.stopLoading();
    // Tested before the game marker, so an address holding both goes to the account tab.
    if (contains(url, kInvitationMarker)) {
        MarketRoutes::selectAccountTab();
        return false;
    }
    if (contains(url, kGameMarker))
        MarketRoutes::openGame(navigationController(), url);
    else
        MarketRoutes::openNews(navigationController(), url);
    return false;
}

void GoldPriceViewController::webViewDidFinishLoad(ui::WebView&) {
    _header->endRefreshing();
}

// A failed load must end the refresh as well, or the header would stay in its refreshing state.
void GoldPriceViewController::webViewDidFailLoad(ui::WebView&, const std::string&) {
    _header->endRefreshing();
}
