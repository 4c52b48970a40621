#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/WebView.h"

#include <memory>
#include <string>

namespace kits {
class RefreshHeader;
}
class PriceTitleView;

// The news and price tab: the information server's page in a web view with pull-to-refresh. The tab
// keeps to its page and opens every link of it elsewhere: the invitation link ("cjjhd") switches to
// the account tab, the game link opens the guessing game and any other link the news page screen.
// Its bar shows the live price and a "金价提醒" button for the price alerts.
class GoldPriceViewController : public BaseViewController, public ui::WebViewDelegate {
public:
    std::string_view className() const override { return "GoldPriceViewController"; }

    // The news and price page on the information server.
    static std::string pageAddress();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initNav();
    // The "金价提醒" button.
    void rightbtnPressed();

    bool webViewShouldStartLoad(ui::WebView& webView, const std::string& url,
                                ui::WebNavigationType type) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    void webViewDidFailLoad(ui::WebView& webView, const std::string& error) override;

    std::shared_ptr<PriceTitleView> titleView;
    std::shared_ptr<ui::WebView> m_web;
    std::shared_ptr<kits::RefreshHeader> _header;

private:
    void addWebView();
    void addRefreshHeader();
};
