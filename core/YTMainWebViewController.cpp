/*
 * Loads `webURL` in a web view under the navigation bar and swaps the loading title for `titleStr`
 * when a load finishes.
 */
#include "core/YTMainWebViewController.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"

void YTMainWebViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("加载中...");
    ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    _webView = ui::make<ui::WebView>(ui::Rect{0, 0, frame.width(), frame.height() - 44});
    _webView->setBackgroundColor(ui::Color::clear());
    // Set before the request starts, so that the end of the load reaches this screen.
    _webView->setDelegate(std::static_pointer_cast<YTMainWebViewController>(self()));
    view()->addSubview(_webView);
    bool isFile = !webURL.empty() && webURL.front() == '/';
    _webView->loadRequest(isFile ? "file://" + webURL : webURL);
}

void YTMainWebViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

void YTMainWebViewController::webViewDidFinishLoad(ui::WebView&) {
    setTitle(titleStr);
}
