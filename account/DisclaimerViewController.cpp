/*
 * Shows a local page in a web view and mirrors its load progress in a thin bar. Progress travels
 * from the web view to the proxy, from there to webViewProgress, and on to the progress view.
 * viewDidLoad creates that view, but it is attached to the navigation bar only while the screen is
 * visible.
 */
#include "account/DisclaimerViewController.h"

#include "platform/foundation/ResourceFolder.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr double kDisclaimerBarsHeight = 64;
constexpr double kProgressHeight = 2;

} // namespace

std::string DisclaimerViewController::protocolPageURL() {
    return "file://" + foundation::ResourceFolder::pagesPath() + "/qvlProtocol.html";
}

void DisclaimerViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    const ui::Size screen = ui::DeviceProfile::current().screenSize;
    _webView = ui::make<ui::WebView>(ui::Rect{0, 0, screen.width, screen.height - kDisclaimerBarsHeight});
    view()->addSubview(_webView);

    auto me = std::static_pointer_cast<DisclaimerViewController>(self());
    _progressProxy = std::make_shared<kits::WebViewProgress>();
    // The proxy takes the delegate's place to watch the load and has this screen as its own
    // delegate. All three links are made before loadRequest, so that the start of the load is
    // reported too.
    _webView->setDelegate(_progressProxy);
    _progressProxy->setWebViewProxyDelegate(me);
    _progressProxy->setProgressDelegate(me);

    double barWidth = screen.width;
    double barHeight = ui::NavigationBar::kHeight;
    if (auto navigation = navigationController()) {
        barWidth = navigation->navigationBar()->frame().width();
        barHeight = navigation->navigationBar()->frame().height();
    }
    // The frame is in the navigation bar's coordinates: with a bar 44 high, the strip starts at 42
    // and ends at the bar's lower edge.
    _progressView = ui::make<kits::WebViewProgressView>(
        ui::Rect{0, barHeight - kProgressHeight, barWidth, kProgressHeight});
    _progressView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);

    _webView->loadRequest(protocolPageURL());
}

void DisclaimerViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->navigationBar()->addSubview(_progressView);
}

void DisclaimerViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // The navigation bar is shared by the screens of the stack, so without this the strip would
    // stay visible over the next one.
    _progressView->removeFromSuperview();
}

void DisclaimerViewController::webViewProgress(kits::WebViewProgress&, double value) {
    _progressView->setProgress(value, true);
}

void DisclaimerViewController::backBtnPressed() {
    auto navigation = navigationController();
    // All three conditions are needed: with other screens below, or without a presentation to
    // close, the base class handles the tap.
    if (navigation && navigation->viewControllers().size() == 1 && navigation->presentingViewController()) {
        navigation->dismiss(true);
        return;
    }
    BaseViewController::backBtnPressed();
}
