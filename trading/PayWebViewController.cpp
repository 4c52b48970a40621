/*
 * Runs a payment inside a web view and steers it from the delegate call that precedes each load.
 * `viewDidLoad` builds the view and requests the address; after that `webViewShouldStartLoad`
 * looks at the navigations and hands the one carrying the end marker to `endPayment`. `m_url` has
 * to be set before the view loads, because it is read only there.
 */
#include "trading/PayWebViewController.h"

#include "core/AppNotifications.h"
#include "core/UntitlyFile.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"

namespace {

bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

} // namespace

void PayWebViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    m_web = ui::make<ui::WebView>(ui::Rect{0, 0, frame.width(), frame.height() - 44});
    // The delegate is set before the request goes out, so the first navigation is watched too.
    m_web->setDelegate(std::static_pointer_cast<PayWebViewController>(self()));
    view()->addSubview(m_web);
    // The address comes from the gateway's answer: nothing but a web page is opened from it.
    if (isWebAddress(m_url)) m_web->loadRequest(m_url);
}

bool PayWebViewController::webViewShouldStartLoad(ui::WebView& webView, const std::string& url,
                                                  ui::WebNavigationType) {
    if (auto center = foundation::Environment::current().notificationCenter)
        center->post(AppNotifications::kGetHomeData);
    if (url.find(kEndMarker) != std::string::npos) endPayment(webView);
    return true;
}

void PayWebViewController::endPayment(ui::WebView& webView) {
    webView.stopLoading();
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
    UntitlyFile::showTosta("支付成功", kToastSeconds);
}
