#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/WebView.h"

#include <string>
#include <vector>

// "邀请好友": the gateway's invitation page for the customer, "立即邀请" with its share sheet of four
// channels carrying the registration link, and "邀请历史".
class YTInviteFriendsViewController : public BaseViewController, public ui::WebViewDelegate {
public:
    static constexpr int kDimmingTag = 10001;
    static constexpr int kFirstChannelTag = 1000;
    static constexpr double kSheetSeconds = 0.3;

    std::string_view className() const override { return "YTInviteFriendsViewController"; }

    void viewDidLoad() override;
    void rightbtnsPressed();
    // Replaces the share texts with those of "person/invateFriend" (no control calls it).
    void getData();
    void inviteBtnClick();
    std::shared_ptr<ui::View> addPopupView();
    void cancelBtnClick();
    void tapPopupView(const std::shared_ptr<ui::View>& layer);
    // A tap on the dimming layer under the share sheet closes the sheet and the layer.
    void dimmingTapped(ui::GestureRecognizer& recognizer);
    void shareBtnClick(int tag);
    bool webViewShouldStartLoad(ui::WebView& webView, const std::string& url,
                                ui::WebNavigationType type) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;
    void webViewDidFailLoad(ui::WebView& webView, const std::string& error) override;
    void viewWillAppear(bool animated) override;

    std::vector<std::string> shareImageArr;
    std::string shareTitle;
    std::string shareContent;
    std::string shareUrl;
    std::string m_type;
    std::string m_id;
    std::shared_ptr<ui::WebView> _webView;
    std::shared_ptr<ui::View> _popupView;

    // The gateway base address, the route segment when there is one, then `page` and the user id.
    static std::string pageAddress(const std::string& page);

private:
    void openLocalPage(const std::string& title, const std::string& resource);
    void slideSheet(double y, const std::function<void()>& done);
};
