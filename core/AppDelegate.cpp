// Launch, start-up completion, the tab frame, the welcome pages and the splash.
#include "core/AppDelegate.h"

#include "core/AccountScreens.h"
#include "core/AppNotifications.h"
#include "core/BaseViewController.h"
#include "core/HttpManager.h"
#include "core/QVNavigationController.h"
#include "core/SessionDefaults.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "core/YTDefaultLaunchViewController.h"

#include "account/MineViewController.h"
#include "delivery/GetGoldViewController.h"
#include "market/GoldPriceViewController.h"
#include "market/ViewController.h"
#include "market/YTGoldPriceViewController.h"
#include "market/YTMainViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kits/Analytics.h"
#include "platform/kits/GestureLockStore.h"
#include "platform/kits/PushClient.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/WeakBinding.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <numbers>

namespace {

// The title and images of one tab, held as pointers to string literals.
struct TabEntry {
    const char* title;
    const char* image;
    const char* selectedImage;
};
// The order must match `roots` in buildTabScreens, which pairs the two by index; a root without an
// entry here would read past the end of the array.
constexpr TabEntry kTabs[] = {{"首页", "导航首页.png", "导航首页选中.png"},
                              {"资讯", "导航资讯.png", "导航资讯选中.png"},
                              {"提金", "导航提金.png", "导航提金选中.png"},
                              {"我的", "导航我的.png", "导航我的选中.png"}};

constexpr int kWelcomePages = 3;
// One full turn takes 360 / 18 = 20 steps of 0.1 seconds, so the splash lasts about two seconds.
constexpr double kSplashStepSeconds = 0.1;
constexpr float kSplashStepDegrees = 18;

// Keeps the picture's own colours, which the tab bar's tint would otherwise replace. A picture
// that is not found gives null.
std::shared_ptr<const ui::Image> originalImage(const char* name) {
    auto image = ui::Image::named(name);
    return image ? image->withRenderingMode(ui::Image::RenderingMode::AlwaysOriginal) : nullptr;
}

bool hasSavedGesture() {
    return !UntitlyFile::isEmpty(kits::GestureLockStore::savedPattern());
}

} // namespace

// The cast gives null when the application has no delegate or one of another class, so callers
// must check the result.
std::shared_ptr<AppDelegate> AppDelegate::shareInstance() {
    return std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared().delegate());
}

// --- Launch ---

bool AppDelegate::didFinishLaunching(ui::Application&, const nlohmann::json& launchOptions) {
    window = ui::make<ui::Window>(ui::DeviceProfile::current().screenBounds());
    window->setBackgroundColor(ui::Color::whiteColor());
    // Needs the window made above, since it sets the window's root at once.
    showLaunchScreen();
    registerShareKit();
    startPushClient(launchOptions);
    window->makeKeyAndVisible();
    window->setBackgroundColor(ui::Color::whiteColor());
    return true;
}

// Runs at launch and again from didBecomeActive, so the start-up that follows the query can also
// run more than once.
void AppDelegate::showLaunchScreen() {
    auto launch = ui::make<YTDefaultLaunchViewController>();
    // The handler and the flag are set before the view loads, because loading sends the query. Set
    // afterwards, a query that ended at once would find no handler, or leave the flag standing and
    // block didBecomeActive.
    launch->defaultLaunch = ui::bindAction(shared_from_this(), &AppDelegate::launchQueryEnded);
    m_launchQueryInFlight = true;
    window->setRootViewController(launch);
    launch->view(); // loading the view sends the query, also before the window is shown
}

// The flag falls first, so that the application no longer counts as launching while start-up
// completes; didBecomeActive returns early as long as it stands.
void AppDelegate::launchQueryEnded() {
    m_launchQueryInFlight = false;
    applicationDidFinishLaunch();
}

void AppDelegate::registerShareKit() {
    const auto& settings = *foundation::Environment::current().settings;
    nlohmann::json configuration{{"SinaWeibo",
                                  {{"appKey", settings.weiboAppKey},
                                   {"appSecret", settings.weiboAppSecret},
                                   {"redirectUri", settings.weiboRedirectURL},
                                   {"authType", "both"},
                                   {"clientKit", "connected"}}},
                                 {"WeChat",
                                  {{"appId", settings.weChatAppId},
                                   {"appSecret", settings.weChatAppSecret},
                                   {"clientKit", "connected"}}},
                                 {"QQ", {{"clientKit", "connected"}}}};
    using kits::ShareChannel;
    // Mail, SMS and Copy are registered without an entry in the configuration; the other channels
    // belong to the three services set up above.
    kits::ShareKit::shared().registerApp(settings.shareKitKey,
                                         {ShareChannel::SinaWeibo, ShareChannel::Mail, ShareChannel::SMS,
                                          ShareChannel::Copy, ShareChannel::WeChatSession,
                                          ShareChannel::WeChatTimeline, ShareChannel::QQ},
                                         configuration);
}

void AppDelegate::startPushClient(const nlohmann::json& launchOptions) {
    const auto& settings = *foundation::Environment::current().settings;
    ui::Application::shared().registerForRemoteNotifications();
    kits::PushClient::shared().setup(launchOptions, settings.pushAppKey, settings.pushChannel, true, "");
}

// --- Start-up completion ---

void AppDelegate::applicationDidFinishLaunch() {
    auto center = foundation::Environment::current().notificationCenter;
    // Start-up can complete more than once, and a second observer would run LoginOut twice for one
    // notification. Without a notification center the flag stays false, so a later completion
    // tries again.
    if (!_loginOutNotificationState && center) {
        center->addObserver(shared_from_this(), AppNotifications::kLoginOut,
                            [logOut = ui::bindAction(shared_from_this(), &AppDelegate::LoginOut)](
                                const foundation::Notification&) { logOut(); });
        _loginOutNotificationState = true;
    }
    // The session comes back before initUI makes the screens, so what they read from UserInfo is
    // already in place.
    SessionDefaults::restoreSession(UserInfo::shared());
    initUI();
    // Comes after initUI because the welcome pages are laid over the window, above the root that
    // initUI sets.
    initWelcome();
    // Only the first completion asks in mode 1, the mode that may show the advised-update alert;
    // didBecomeActive asks in mode 2.
    if (!_versionsDetectionState) {
        versionsDetectionRequest(1);
        _versionsDetectionState = true;
    }
    // Fetches a price now, so that the first one does not wait for the 300-second timer. The null
    // check below keeps a repeated start-up from adding a second poll.
    getPrice();
    if (!m_priceTimer) {
        m_priceTimer = foundation::Environment::current().runLoop->scheduleTimer(
            kPricePollInterval, true, ui::bindAction(shared_from_this(), &AppDelegate::getPrice));
    }
    startAnalytics();
    ui::Application::shared().setApplicationIconBadgeNumber(0);
}

void AppDelegate::startAnalytics() {
    kits::Analytics::shared().start(foundation::Environment::current().settings->analyticsAppKey, 1, "");
}

// --- Tab frame ---

void AppDelegate::initUI() {
    // The tab frame is built even when the gesture lock will be the root, because
    // setRootViewController needs it ready once the pattern is drawn.
    buildTabScreens();
    styleTabBar();
    HttpManager::showNetworkActivityIndicatior();
    std::shared_ptr<ui::ViewController> lock;
    // The lock stays null when no pattern is saved or the account subsystem provides no gesture
    // screen; in both cases the tab frame becomes the root directly.
    if (hasSavedGesture())
        lock =
            AccountScreens::current().makeGesturePwdViewController(AccountScreens::kGestureTypeUnlock, true);
    if (lock)
        window->setRootViewController(ui::make<QVNavigationController>(lock));
    else
        window->setRootViewController(m_TabBarCtr);
    window->setBackgroundColor(ui::Color::whiteColor());
    window->makeKeyAndVisible();
}

void AppDelegate::buildTabScreens() {
    // Each call makes a new frame and new screens, and the members then point to these. m_mainCtr
    // and ytGoldPriceCtr are made here too but stand outside the tabs.
    m_TabBarCtr = ui::make<ui::TabBarController>();
    m_mainCtr = ui::make<::ViewController>();
    mainVC = ui::make<YTMainViewController>();
    m_goldpriceCtr = ui::make<GoldPriceViewController>();
    ytGoldPriceCtr = ui::make<YTGoldPriceViewController>();
    m_getgoldCtr = ui::make<GetGoldViewController>();
    m_mineCtr = ui::make<MineViewController>();

    std::vector<std::shared_ptr<ui::ViewController>> roots{mainVC, m_goldpriceCtr, m_getgoldCtr, m_mineCtr};
    std::vector<std::shared_ptr<ui::ViewController>> tabs;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // Every tab gets a navigation stack of its own, which is why LoginOut has to pop each of
        // them separately.
        auto navigation = ui::make<QVNavigationController>(roots[i]);
        // The index picks the entry in kTabs, and the item's number is one higher, so the four
        // tabs carry 1 to 4.
        auto item = std::make_shared<ui::TabBarItem>(kTabs[i].title, originalImage(kTabs[i].image),
                                                     static_cast<int>(i) + 1);
        item->selectedImage = originalImage(kTabs[i].selectedImage);
        navigation->setTabBarItem(item);
        tabs.push_back(navigation);
    }
    m_TabBarCtr->setViewControllers(tabs);
}

void AppDelegate::styleTabBar() {
    // Must follow buildTabScreens, which makes the tab bar used here.
    const auto& bar = m_TabBarCtr->tabBar();
    bar->barTintColor = ui::Color::rgb(235, 235, 235);
    bar->setTintColor(BaseViewController::tintColor());
    // The white view takes the bar's size at this moment and goes in at index 0, so it lies behind
    // the bar's other subviews.
    auto white = ui::make<ui::View>(bar->bounds());
    white->setBackgroundColor(ui::Color::whiteColor());
    bar->insertSubview(white, 0);
    bar->translucent = false;
    bar->setOpaque(true);
}

void AppDelegate::setRootViewController() {
    // Does nothing until both the window and the tab frame exist, so an early call leaves the root
    // as it is.
    if (window && m_TabBarCtr) window->setRootViewController(m_TabBarCtr);
}

// --- Welcome pages ---

void AppDelegate::initWelcome() {
    auto defaults = foundation::Environment::current().userDefaults;
    // Despite its name, the key holds true once the welcome pages have been shown. An unset key
    // reads as false, so a new installation goes on and shows them.
    if (!defaults || defaults->boolForKey(SessionDefaults::kIsFirstOpen)) return;
    const ui::DeviceProfile& device = ui::DeviceProfile::current();
    double width = device.applicationFrame().width();
    double height = device.applicationFrame().height();
    // Adds the status bar's height to the application frame so the pages cover that strip too: 548
    // and 20 give 568.
    double pageHeight = height + device.statusBarHeight;

    m_welcomeScroll = ui::make<ui::ScrollView>(ui::Rect{0, 0, width, pageHeight});
    // The content is one page wider than the pictures. With a width of 320 it is 1280 wide, and
    // the blank fourth page at offset 960 lets the user swipe past the last picture.
    m_welcomeScroll->setContentSize({(kWelcomePages + 1) * width, pageHeight});
    // Clear, so that the tab frame or the lock beneath shows through on the blank page.
    m_welcomeScroll->setBackgroundColor(ui::Color::clear());
    m_welcomeScroll->pagingEnabled = true;
    m_welcomeScroll->showsHorizontalScrollIndicator = false;
    m_welcomeScroll->showsVerticalScrollIndicator = false;
    m_welcomeScroll->bounces = false;
    // scrollViewDidEndDecelerating depends on this; without it the scroll view would stay over the
    // window after the last page.
    m_welcomeScroll->setDelegate(shared_from_this());
    window->addSubview(m_welcomeScroll);

    const char* format = device.hasPixelSize(640, 960) ? "iPhone4_" : "iPhone6_";
    for (int page = 0; page < kWelcomePages; ++page) {
        auto image = ui::make<ui::ImageView>(ui::Rect{page * width, 0, width, pageHeight});
        // Pages count from 0 and picture files from 1, so page 0 loads a name such as
        // "iPhone6_1.jpg".
        image->setImage(ui::Image::named(format + std::to_string(page + 1) + ".jpg"));
        m_welcomeScroll->addSubview(image);
    }

    m_pageCtr = ui::make<ui::PageControl>(ui::Rect{0, 0, 60, 20});
    m_pageCtr->setCenter({width / 2, height - 50});
    m_pageCtr->setNumberOfPages(kWelcomePages);
    m_pageCtr->currentPageIndicatorTintColor = BaseViewController::tintColor();
    m_pageCtr->pageIndicatorTintColor = ui::Color::lightGray();
    // Added to the window rather than the scroll view, so the dots stay in place while the pages
    // move. They must therefore be hidden separately at the end.
    window->addSubview(m_pageCtr);

    // Saved as soon as the pages are up, not when the user has swiped through them, so leaving
    // half-way does not bring them back at the next launch.
    defaults->setBool(true, SessionDefaults::kIsFirstOpen);
    defaults->synchronize();
}

void AppDelegate::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    double width = ui::DeviceProfile::current().applicationFrame().width();
    double offset = scrollView.contentOffset().x;
    // With a width of 320, offset 960 is the blank page and ends the welcome, while 640 / 320 = 2
    // lights the third dot.
    if (offset == kWelcomePages * width) {
        scrollView.setHidden(true);
        if (m_pageCtr) m_pageCtr->setHidden(true);
    } else if (m_pageCtr) {
        m_pageCtr->setCurrentPage(static_cast<int>(offset / width));
    }
}

// --- Splash ---

void AppDelegate::initAnimation() {
    double width = ui::DeviceProfile::current().applicationFrame().width();
    // Covers the whole window; startAnimation hides it again after the icon's full turn.
    animationView = ui::make<ui::View>(window->bounds());
    animationView->setBackgroundColor(ui::Color::whiteColor());
    iconimage = ui::make<ui::ImageView>(ui::Rect{0, 0, 150, 150});
    iconimage->setImage(ui::Image::named("bigicon.png"));
    iconimage->setCenter({width / 2, 150});
    animationView->addSubview(iconimage);
    auto name = ui::make<ui::ImageView>(ui::Rect{0, 0, 170, 60});
    name->setImage(ui::Image::named("Quorvel.png"));
    name->setCenter({width / 2, 350});
    animationView->addSubview(name);
    window->addSubview(animationView);
    imageviewAngle = 0;
    animationViewAlpha = 1;
}

void AppDelegate::startAnimation() {
    // The timer's handler uses iconimage and animationView without a check, so both must exist
    // before it starts.
    if (!animationView) initAnimation();
    // The handler holds the delegate weakly, so the repeating timer does not keep it alive; if the
    // delegate is gone, the timer ends itself.
    std::weak_ptr<AppDelegate> weak = shared_from_this();
    m_splashTimer = foundation::Environment::current().runLoop->scheduleTimer(
        kSplashStepSeconds, true, [weak](foundation::Timer& timer) {
            auto me = weak.lock();
            if (!me) return timer.invalidate();
            me->imageviewAngle += kSplashStepDegrees;
            // The angle is counted in degrees and turned into radians here: 18 becomes about
            // 0.314.
            me->iconimage->setRotation(me->imageviewAngle * std::numbers::pi / 180);
            // The twentieth step reaches 360 exactly; the timer then stops, the splash is hidden
            // and the welcome pages get their turn.
            if (me->imageviewAngle < 360) return;
            timer.invalidate();
            me->animationView->setHidden(true);
            me->initWelcome();
        });
}
