/*
 * Shows a local page in a web view and mirrors its loading in a thin bar attached to the
 * navigation bar. The progress object is the web view's delegate and has this screen as its own
 * delegate, so load progress arrives in webViewProgress. The bar is built once, then attached and
 * detached with each appearance, just as the tab navigation's pan gesture is removed and given
 * back.
 */
#include "market/FAQViewController.h"

#include "core/QVNavigationController.h"

#include "platform/foundation/ResourceFolder.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr double kFAQBarsHeight = 64;
constexpr const char* kPageFile = "/qvlFAQ.html";

} // namespace

void FAQViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("常见问题");
    initUI();
}

void FAQViewController::initUI() {
    ui::Rect bounds = view()->bounds();
    _webView = ui::make<ui::WebView>(ui::Rect{0, 0, bounds.width(), bounds.height() - kFAQBarsHeight});
    view()->addSubview(_webView);

    auto me = std::static_pointer_cast<FAQViewController>(self());
    _progressProxy = std::make_shared<kits::WebViewProgress>();
    _webView->setDelegate(_progressProxy);
    _progressProxy->setWebViewProxyDelegate(me);
    _progressProxy->setProgressDelegate(me);

    double barWidth = ui::DeviceProfile::current().screenSize.width;
    if (auto navigation = navigationController()) barWidth = navigation->navigationBar()->frame().width();
    // The frame is in the navigation bar's coordinates: starting 2 points above its bottom edge,
    // the bar ends flush with it.
    _progressView = ui::make<kits::WebViewProgressView>(
        ui::Rect{0, ui::NavigationBar::kHeight - kProgressBarHeight, barWidth, kProgressBarHeight});
    _progressView->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
    loadURL();
}

void FAQViewController::loadURL() {
    _webView->loadRequest("file://" + foundation::ResourceFolder::pagesPath() + kPageFile);
}

void FAQViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto navigation = navigationController();
    if (!navigation) return;
    navigation->navigationBar()->addSubview(_progressView);
    if (auto tabNavigation = std::dynamic_pointer_cast<QVNavigationController>(navigation)) {
        tabNavigation->removePanGestureRecognizer();
        // Remembered so that leaving the screen gives the gesture back to the same controller, and
        // only if it was removed here.
        m_swipeOwner = tabNavigation;
    }
}

void FAQViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // The navigation bar outlives this screen, so a bar left attached would show over the next
    // one.
    _progressView->removeFromSuperview();
    if (auto tabNavigation = m_swipeOwner.lock()) tabNavigation->addPanGestureRecognizer();
    m_swipeOwner.reset();
}

void FAQViewController::webViewProgress(kits::WebViewProgress&, double value) {
    _progressView->setProgress(value, true);
    // Each progress report reads the title again, so it follows the links and replaces the one set
    // in viewDidLoad.
    setTitle(_webView->evaluateJavaScript("document.title"));
}

void FAQViewController::backBtnPressed() {
    if (_webView->canGoBack())
        _webView->goBack();
    else
        BaseViewController::backBtnPressed();
}
