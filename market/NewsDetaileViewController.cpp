/*
 * Builds the web view when the screen loads and requests the address its opener stored beforehand.
 */
#include "market/NewsDetaileViewController.h"

#include "market/WebAddress.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"

void NewsDetaileViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    m_webView = ui::make<ui::WebView>(ui::Rect{0, 0, frame.width(), frame.height() - 44});
    m_webView->setBackgroundColor(ui::Color::clear());
    view()->addSubview(m_webView);
    // Read once here, so a later change of the address loads nothing; an unsuitable one leaves the
    // page blank.
    if (WebAddress::isWebAddress(m_htmlString)) m_webView->loadRequest(m_htmlString);
}

void NewsDetaileViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Brings the bar back if the previous screen had hidden it.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}
