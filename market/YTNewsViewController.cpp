/*
 * Builds the web view, becomes its delegate and then loads webURL, which is read once, so the
 * opener must set it before the view loads.
 */
#include "market/YTNewsViewController.h"

#include "market/WebAddress.h"

#include "platform/ui/DeviceProfile.h"

void YTNewsViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("加载中...");
    ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    _webView = ui::make<ui::WebView>(ui::Rect{0, 0, frame.width(), frame.height() - 44});
    _webView->setBackgroundColor(ui::Color::clear());
    _webView->setDelegate(std::static_pointer_cast<YTNewsViewController>(self()));
    view()->addSubview(_webView);
    // Any other address starts no load and leaves the page blank.
    if (WebAddress::isWebAddress(webURL)) _webView->loadRequest(webURL);
}

void YTNewsViewController::webViewDidFinishLoad(ui::WebView&) {
    setTitle("新闻");
}
