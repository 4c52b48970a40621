#pragma once

#include "core/BaseViewController.h"

#include "platform/kits/ShareKit.h"
#include "platform/ui/WebView.h"

#include <memory>
#include <string>

// The price-guessing game: the gateway's game page (with the customer's mobile number in its address
// when someone is logged in) and a "分享" button that invites a WeChat friend to the game.
class YTGuessGoldPriceViewController : public BaseViewController, public ui::WebViewDelegate {
public:
    std::string_view className() const override { return "YTGuessGoldPriceViewController"; }

    // The share link, the same for every share: WeChat's web authorisation that sends the friend who
    // opens it to the gateway's game entry.
    static std::string shareLink();

    void viewDidLoad() override;
    // The "分享" button.
    void rightbtnPressed();

    void webViewDidStartLoad(ui::WebView& webView) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    void webViewDidFailLoad(ui::WebView& webView, const std::string& error) override;

    // The game address given by the opener; it ends so that the mobile number can follow directly.
    std::string htmlRequest;
    std::shared_ptr<ui::WebView> _webView;

private:
    void initNav();
    std::string gameAddress() const;
    void shareEnded(kits::ShareState state, const std::string& error);
};
