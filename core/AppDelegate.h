#pragma once

#include "platform/ui/AlertView.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/ScrollView.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace foundation {
class Timer;
}
namespace ui {
class ImageView;
class PageControl;
class TabBarController;
class ViewController;
class Window;
} // namespace ui

class BaseViewController;
class GetGoldViewController;
class GoldPriceViewController;
class MineViewController;
class ViewController;
class YTDefaultLaunchViewController;
class YTGoldPriceViewController;
class YTMainViewController;

// The application delegate: it starts the application behind the launch screen, completes start-up
// once the launch query has ended (session restore, tab frame, welcome pages, version check, price
// poll), keeps the price current every 300 seconds, locks with the gesture screen on return from the
// background, ends the session on "loginOutNotification" and answers the notification callbacks.
class AppDelegate : public ui::ApplicationDelegate,
                    public ui::AlertViewDelegate,
                    public ui::ScrollViewDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    static constexpr double kPricePollInterval = 300.0;
    // More than this many seconds in the background locks with the gesture screen.
    static constexpr double kLockAfterSeconds = 3.0;
    static constexpr int kUpdateAdvisedTag = 10000;
    static constexpr int kNewMessageTag = 1;

    // The application's delegate (nothing before the application has one).
    static std::shared_ptr<AppDelegate> shareInstance();

    // Launch and start-up.
    bool didFinishLaunching(ui::Application& application, const nlohmann::json& launchOptions) override;
    // Completes start-up; called when a launch screen's query has ended.
    void applicationDidFinishLaunch();
    void initUI();
    void initWelcome();
    // Makes the tab frame the window's root (the gesture and login screens, once the lock is passed).
    void setRootViewController();
    // The animated splash, which nothing starts.
    void initAnimation();
    void startAnimation();

    // The price poll and the version check (mode 1 at launch, 2 on becoming active).
    void getPrice();
    void versionsDetectionRequest(int mode);
    // The logout observer of "loginOutNotification".
    void LoginOut();

    // Life cycle and notifications.
    void didEnterBackground(ui::Application& application) override;
    void didBecomeActive(ui::Application& application) override;
    void didRegisterForRemoteNotifications(ui::Application& application,
                                           const std::string& deviceToken) override;
    void didReceiveRemoteNotification(ui::Application& application, const nlohmann::json& userInfo) override;
    void
    didReceiveRemoteNotification(ui::Application& application, const nlohmann::json& userInfo,
                                 const std::function<void(ui::BackgroundFetchResult)>& completion) override;
    void didReceiveLocalNotification(ui::Application& application,
                                     const nlohmann::json& notification) override;

    // Alerts and the welcome pages.
    void alertViewClickedButton(ui::AlertView& alert, int buttonIndex) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::TabBarController> m_TabBarCtr;
    std::shared_ptr<YTMainViewController> mainVC;
    std::shared_ptr<GoldPriceViewController> m_goldpriceCtr;
    std::shared_ptr<GetGoldViewController> m_getgoldCtr;
    std::shared_ptr<MineViewController> m_mineCtr;
    std::shared_ptr<::ViewController> m_mainCtr;
    std::shared_ptr<YTGoldPriceViewController> ytGoldPriceCtr;

    std::shared_ptr<ui::PageControl> m_pageCtr;
    bool _loginOutNotificationState = false;
    bool _versionsDetectionState = false;
    // The last version-check answer.
    nlohmann::json _dic;
    // The forced-update alert of the version check.
    std::shared_ptr<ui::AlertView> _alertView;
    // The animated splash.
    std::shared_ptr<ui::View> animationView;
    std::shared_ptr<ui::ImageView> iconimage;
    float imageviewAngle = 0;
    float animationViewAlpha = 1;

    // What tests and the tour read.
    const std::shared_ptr<foundation::Timer>& priceTimer() const { return m_priceTimer; }
    const std::shared_ptr<ui::ScrollView>& welcomeScrollView() const { return m_welcomeScroll; }
    bool isLaunchQueryInFlight() const { return m_launchQueryInFlight; }

private:
    void showLaunchScreen();
    // The launch screen's version query has ended: the start-up goes on.
    void launchQueryEnded();
    void registerShareKit();
    void startPushClient(const nlohmann::json& launchOptions);
    void startAnalytics();
    void buildTabScreens();
    void styleTabBar();
    void lockOnResume();
    void openDownloadAddress();
    void clearBadge();
    std::shared_ptr<BaseViewController> keepVersionSender();

    std::shared_ptr<foundation::Timer> m_priceTimer;
    std::shared_ptr<foundation::Timer> m_splashTimer;
    std::shared_ptr<ui::ScrollView> m_welcomeScroll;
    std::vector<std::shared_ptr<BaseViewController>> m_versionSenders;
    bool m_launchQueryInFlight = false;
};
