#include "core/BaseViewController.h"
#include "core/QVNavigationController.h"
#include "core/YTDefaultLaunchViewController.h"
#include "tests/core/AppFixture.h"
#include "tests/core/StandInScreen.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Timer.h"
#include "platform/kits/Analytics.h"
#include "platform/kits/GestureLockStore.h"
#include "platform/kits/PushClient.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Window.h"

namespace {

using nlohmann::json;
constexpr const char* kVersionQuery = "/versionManage/versionManage/getProductVersion";

// Hands out screens that are recognisable by class name, which is what topClass compares, and
// records the requests so that a test can tell one lock or login from two.
class StandInAccountScreens : public AccountScreens {
public:
    int logins = 0;
    // The type and isRootVC of each request, in order: {2, true} for the lock that start-up makes
    // the root, {2, false} for the lock on a return from the background.
    std::vector<std::pair<int, bool>> gestures;
    std::shared_ptr<ui::ViewController> makeLoginViewController() override {
        ++logins;
        return ui::make<StandInScreen>("LoginViewController");
    }
    std::shared_ptr<ui::ViewController> makeGesturePwdViewController(int type, bool isRootVC) override {
        gestures.emplace_back(type, isRootVC);
        return ui::make<StandInScreen>("GesturePwdViewController");
    }
};

class StartUp : public AppFixture {
protected:
    // Held here as well as installed, so a test can read the records and install the same object
    // again after restart.
    std::shared_ptr<StandInAccountScreens> accounts = std::make_shared<StandInAccountScreens>();

    // Installed before a test calls launch, because start-up with a saved gesture already asks for
    // the lock screen.
    void SetUp() override {
        AppFixture::SetUp();
        AccountScreens::install(accounts);
    }
    std::size_t count(const std::string& path) { return gatewayRequests(path).size(); }
    // The null check comes first so that a missing tab frame and a missing root do not count as a
    // match.
    bool rootIsTabFrame() { return app->m_TabBarCtr && driver->rootController() == app->m_TabBarCtr; }
    // Null when the root is some other controller, so the result also tells whether the launch
    // screen is showing.
    std::shared_ptr<YTDefaultLaunchViewController> launchScreen() {
        return std::dynamic_pointer_cast<YTDefaultLaunchViewController>(driver->rootController());
    }
    std::string topClass() {
        auto top = driver->topController();
        // className returns a view that may point into the controller, as it does for
        // StandInScreen, so the text is copied while top still holds the controller.
        return top ? std::string(top->className()) : "";
    }
    // When this is called decides the case: before launch the lock becomes the root, after launch
    // it can appear only on a later return from the background.
    void saveGesture() { kits::GestureLockStore::saveFinal(std::string("1235")); }
};

TEST_F(StartUp, AnAnsweredLaunchQueryGivesTheRouteSegmentAndTheTabFrame) {
    // Set before launch, since the query that fetches the segment goes out during start-up.
    control("POST", "/control/config", {{"routeSegment", "/v2"}});
    launch();

    ExtraURLManager& manager = ExtraURLManager::sharedManager();
    EXPECT_EQ(manager.extraURLStr, "/v2");
    EXPECT_TRUE(manager.requsetedState);
    EXPECT_TRUE(manager.requsetedSucceedState);
    ASSERT_TRUE(rootIsTabFrame());
    EXPECT_EQ(tabTitles(), (std::vector<std::string>{"首页", "资讯", "提金", "我的"}));
    EXPECT_EQ(topClass(), "YTMainViewController");

    auto query = gatewayRequests(kVersionQuery);
    ASSERT_EQ(query.size(), 1u);
    // Every gateway request after the answer carries the segment.
    auto polls = gatewayRequests("customer/getCurrentGoldPrice");
    auto checks = gatewayRequests("version/queryVersion");
    ASSERT_EQ(polls.size(), 1u);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(polls[0]["segment"], "/v2");
    EXPECT_EQ(checks[0]["segment"], "/v2");
    // The segment sits between base address and path: base + "/v2" + "/version/queryVersion". One
    // matching record anywhere in the log is enough.
    std::string base = foundation::Environment::current().settings->gatewayBaseURL;
    bool sentWithSegment = false;
    for (const auto& record : driver->requestLog())
        sentWithSegment |= record.url == base + "/v2/version/queryVersion";
    EXPECT_TRUE(sentWithSegment);

    // What else launch sets going.
    ui::Application& application = ui::Application::shared();
    EXPECT_TRUE(application.remoteRegistrationRequested());
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
    EXPECT_FALSE(application.isNetworkActivityIndicatorVisible()); // nothing runs now
    ASSERT_EQ(kits::PushClient::shared().recordsOf("setup").size(), 1u);
    ASSERT_TRUE(kits::ShareKit::shared().registration());
    ASSERT_EQ(kits::Analytics::shared().starts().size(), 1u);
    EXPECT_EQ(kits::Analytics::shared().starts()[0].reportPolicy, 1);
}

TEST_F(StartUp, ARefusedOrUnreachableLaunchQueryStillCompletesStartUp) {
    struct Case {
        const char* name;
        // What the gateway does with the launch query; the path is the same for all cases and is
        // added in the loop.
        json plan;
        // The expected requsetedSucceedState. It is true once an answer arrives, even one with
        // code 500 or an unreadable body, and false for a dropped connection or HTTP 404.
        // requsetedState, by contrast, is true in each case because the query has ended.
        bool answered;
    };
    const Case cases[] = {
        {"code 500", {{"respCode", 500}, {"body", {{"versionState", "/v9"}}}}, true},
        {"not JSON", {{"rawBody", "<html>"}}, true},
        // Copying a value recurses once per level: this once overflowed the stack.
        {"nested 100,000 levels",
         {{"rawBody", R"({"header": {"respCode": 200}, "body": {"versionState": )" +
                          std::string(100000, '[') + std::string(100000, ']') + "}}"}},
         true},
        {"body a list", {{"respCode", 200}, {"body", json::array({"/v9"})}}, true},
        {"versionState a number", {{"respCode", 200}, {"body", {{"versionState", 9}}}}, true},
        {"unreachable", {{"drop", true}}, false},
        {"HTTP 404", {{"httpStatus", 404}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh start, or the flags and the tab frame left by the case before
        // could satisfy the checks.
        restart();
        json plan = c.plan;
        plan["path"] = kVersionQuery;
        fault(plan);
        launch();
        EXPECT_FALSE(ExtraURLManager::sharedManager().extraURLStr.has_value());
        EXPECT_TRUE(ExtraURLManager::sharedManager().requsetedState);
        EXPECT_EQ(ExtraURLManager::sharedManager().requsetedSucceedState, c.answered);
        EXPECT_TRUE(rootIsTabFrame());
        // Takes the newest poll, so it does not matter whether polls of earlier cases are still in
        // the log.
        EXPECT_EQ(gatewayRequests("customer/getCurrentGoldPrice").back()["segment"], "");
    }
}

TEST_F(StartUp, BecomingActiveDuringTheLaunchQueryStartsNothingMore) {
    // The delay keeps the query in flight while the application leaves the front and comes back.
    fault({{"path", kVersionQuery}, {"delayMs", 300}});
    // The other tests find start-up finished when the fixture's launch returns. Here the delegate
    // is set up by hand to get control back while the query is still open.
    app = std::make_shared<AppDelegate>();
    ui::Application& application = ui::Application::shared();
    application.setDelegate(app);
    application.launch(); // becomes active at once, the query still in flight
    auto first = launchScreen();
    ASSERT_TRUE(first);
    application.enterBackground();
    application.enterForeground();
    // The same object as before: coming back to the front must not build a second launch screen,
    // which would send a second query.
    EXPECT_EQ(launchScreen(), first);
    driver->runUntilIdle();
    EXPECT_TRUE(rootIsTabFrame());
    // One request of each kind shows that the extra activation did not run start-up again.
    EXPECT_EQ(count(kVersionQuery), 1u);
    EXPECT_EQ(count("version/queryVersion"), 1u);
    EXPECT_EQ(count("customer/getCurrentGoldPrice"), 1u);
}

TEST_F(StartUp, AfterAFailedLaunchQueryBecomingActiveRepeatsStartUpOnce) {
    fault({{"path", kVersionQuery}, {"drop", true}});
    launch();
    EXPECT_FALSE(ExtraURLManager::sharedManager().requsetedSucceedState);
    // Holding the old frame keeps it alive, so the new frame cannot be given the same address and
    // the inequality below is meaningful.
    auto firstFrame = app->m_TabBarCtr;
    // Changed between the two queries: the first left no segment, so "/v3" can come only from the
    // second answer.
    control("POST", "/control/config", {{"routeSegment", "/v3"}});

    // Back from the background with the second query slow: a new launch screen; once more, nothing new.
    fault({{"path", kVersionQuery}, {"delayMs", 300}});
    // Goes through the application directly and runs the loop only later, so the second query is
    // still open when the next return happens.
    ui::Application::shared().enterBackground();
    ui::Application::shared().enterForeground();
    auto second = launchScreen();
    ASSERT_TRUE(second);
    ui::Application::shared().enterBackground();
    ui::Application::shared().enterForeground();
    EXPECT_EQ(launchScreen(), second);
    driver->runUntilIdle();

    EXPECT_EQ(count(kVersionQuery), 2u);
    EXPECT_TRUE(ExtraURLManager::sharedManager().requsetedSucceedState);
    EXPECT_EQ(ExtraURLManager::sharedManager().extraURLStr, "/v3");
    ASSERT_TRUE(rootIsTabFrame());
    EXPECT_NE(app->m_TabBarCtr, firstFrame); // a new tab frame with new screens
    // Start-up ran twice: two immediate price fetches, one version check with mode 1.
    EXPECT_EQ(count("customer/getCurrentGoldPrice"), 2u);

    // A later return finds the query answered: no launch screen any more.
    driver->enterBackground();
    driver->becomeActive();
    EXPECT_TRUE(rootIsTabFrame());
    EXPECT_EQ(count(kVersionQuery), 2u);
}

TEST_F(StartUp, RepeatedStartUpsKeepOneTimerOneObserverAndOneLaunchCheck) {
    storeLoggedInCustomer();
    launch();
    auto timer = app->priceTimer();
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->interval(), 300.0);
    // Start-up is repeated by calling the delegate directly, twice, on top of the launch above.
    app->applicationDidFinishLaunch();
    app->applicationDidFinishLaunch();
    driver->runUntilIdle();
    EXPECT_EQ(app->priceTimer(), timer);
    EXPECT_EQ(count("version/queryVersion"), 1u);
    std::size_t polls = count("customer/getCurrentGoldPrice");
    // One immediate poll from launch and one from each repeated call, while the version check
    // above stays at one.
    EXPECT_EQ(polls, 3u);

    // The interval is 300 seconds: 299 bring no poll, one more second brings one, and another 300
    // the next. Had each of the three start-ups left its own timer, the count would rise by three
    // at a time.
    driver->advance(299);
    EXPECT_EQ(count("customer/getCurrentGoldPrice"), polls);
    driver->advance(1);
    EXPECT_EQ(count("customer/getCurrentGoldPrice"), polls + 1);
    driver->advance(300);
    EXPECT_EQ(count("customer/getCurrentGoldPrice"), polls + 2);

    // One logout observer: one login screen.
    foundation::Environment::current().notificationCenter->post("loginOutNotification");
    EXPECT_EQ(accounts->logins, 1);
}

TEST_F(StartUp, TheWelcomePagesShowOnTheFirstRunOnly) {
    launch(true);
    auto pages = app->welcomeScrollView();
    ASSERT_TRUE(pages);
    EXPECT_TRUE(driver->isVisible(pages));
    EXPECT_TRUE(driver->userDefaults().boolForKey("isFirstOpen"));
    // Four pages side by side, each as wide as the 375-point screen, 1500 points in all.
    EXPECT_EQ(pages->contentSize().width, 4 * 375);
    auto image = std::dynamic_pointer_cast<ui::ImageView>(pages->subviews().at(0));
    ASSERT_TRUE(image && image->image());
    EXPECT_EQ(image->image()->name(), "iPhone6_1");

    ASSERT_TRUE(driver->page());
    EXPECT_EQ(app->m_pageCtr->currentPage(), 1);
    driver->page(2);
    // Both the pages and the page control have to go, as they are separate views; after that the
    // tabs can be used.
    EXPECT_TRUE(pages->isHidden());
    EXPECT_TRUE(app->m_pageCtr->isHidden());
    EXPECT_TRUE(driver->selectTab("我的"));

    // The stored isFirstOpen flag outlives the restart, and it is what keeps the pages away
    // although launch gets the same argument.
    restart();
    launch(true);
    EXPECT_FALSE(app->welcomeScrollView());
}

TEST_F(StartUp, ASavedSessionIsRestoredAndSentInTheHeader) {
    json customer = storeLoggedInCustomer("13900139000");
    launch();
    const UserInfo& info = UserInfo::shared();
    EXPECT_TRUE(info.m_isLogin);
    EXPECT_EQ(info.m_userid, customer["userid"]);
    // A restored session holds the user identifier here too, and the ordinary header's device_id
    // matches it below; the price poll keeps its fixed one.
    EXPECT_EQ(info.m_deviceToken, customer["userid"]);
    json header = gatewayRequests("version/queryVersion").at(0)["header"];
    EXPECT_EQ(header["device_id"], customer["userid"]);
    EXPECT_EQ(header["phone"], "13900139000");
    json poll = gatewayRequests("customer/getCurrentGoldPrice").at(0)["header"];
    EXPECT_EQ(poll["device_id"], "1213421432432");
    EXPECT_FALSE(poll.contains("phone"));
}

TEST_F(StartUp, WithASavedGestureTheLockIsTheRoot) {
    saveGesture();
    launch();
    auto root = std::dynamic_pointer_cast<QVNavigationController>(driver->rootController());
    ASSERT_TRUE(root);
    // The lock is wrapped in a navigation controller, so the root itself is not the gesture
    // screen; its first controller is.
    EXPECT_EQ(root->viewControllers().at(0)->className(), "GesturePwdViewController");
    EXPECT_EQ(accounts->gestures, (std::vector<std::pair<int, bool>>{{2, true}}));
    // Replaces the lock with the tab frame; the logout test uses the same step to get past the
    // lock.
    app->setRootViewController();
    EXPECT_TRUE(rootIsTabFrame());
}

TEST_F(StartUp, TheReturnFromTheBackgroundLocksAfterMoreThanThreeSeconds) {
    launch();
    // Saved after launch, so start-up shows the tabs and the lock has to come from the return.
    saveGesture();
    driver->selectTab("提金");

    driver->enterBackground();
    // The limit itself does not lock: exactly 3.0 seconds away leaves the current tab on top, 3.5
    // seconds brings the lock.
    driver->advance(3.0);
    driver->becomeActive();
    EXPECT_EQ(topClass(), "GetGoldViewController");

    driver->enterBackground();
    driver->advance(3.5);
    driver->becomeActive();
    EXPECT_EQ(topClass(), "GesturePwdViewController");
    EXPECT_TRUE(driver->topController()->hidesBottomBarWhenPushed);
    // Here isRootVC is false, because this lock goes on top of the current tab instead of
    // replacing the root.
    EXPECT_EQ(accounts->gestures.back(), (std::pair<int, bool>{2, false}));

    // While the lock of start-up is the root, no second lock.
    restart();
    AccountScreens::install(accounts);
    saveGesture();
    launch();
    // Launch has just recorded its own request for the root lock. With that cleared, an entry
    // after the ten seconds could come only from a second lock.
    accounts->gestures.clear();
    driver->enterBackground();
    driver->advance(10);
    driver->becomeActive();
    EXPECT_TRUE(accounts->gestures.empty());

    // Without a stored background time there is no lock.
    restart();
    AccountScreens::install(accounts);
    driver->resetUserDefaults(); // a clean device: no background time, no pattern
    launch();
    // Saved after launch, so a pattern exists and the missing background time is the one thing
    // holding the lock back.
    saveGesture();
    driver->becomeActive();
    ui::Application::shared().becomeActive();
    EXPECT_EQ(topClass(), "YTMainViewController");
}

TEST_F(StartUp, AForcedUpdateAlertComesBackOnEveryActivation) {
    // Level "2" gives the alert with tag 10001. Because dowUrl is empty, its button opens the
    // store page from the settings instead.
    control("POST", "/control/config", {{"isNewVersion", "0"}, {"updateLevel", "2"}, {"dowUrl", ""}});
    launch();
    ASSERT_EQ(driver->alerts().size(), 1u);
    EXPECT_EQ(driver->alerts()[0].tag, 10001);
    ASSERT_TRUE(driver->tapAlertButton("到APP Store更新"));
    EXPECT_EQ(driver->openedURLs().back(), foundation::Environment::current().settings->storePageURL);

    for (int activation = 0; activation < 2; ++activation) {
        driver->enterBackground();
        driver->becomeActive();
        ASSERT_TRUE(driver->frontAlert());
        EXPECT_EQ(driver->frontAlert()->tag(), 10001);
        // Closes the alert, so the next round has to raise a new one: one at launch plus two
        // activations make three.
        driver->tapAlertButton(0);
    }
    EXPECT_EQ(driver->alerts().size(), 3u);
    // Still the single check from launch: the forced alert returns without asking the gateway
    // again.
    EXPECT_EQ(count("version/queryVersion"), 1u);
}

TEST_F(StartUp, AnAdvisedUpdateIsOfferedAtLaunchOnly) {
    control("POST", "/control/config",
            {{"isNewVersion", "0"}, {"updateLevel", "1"}, {"dowUrl", "https://dl.example/new"}});
    launch();
    ASSERT_EQ(driver->alerts().size(), 1u);
    EXPECT_EQ(driver->alerts()[0].tag, 10000);
    EXPECT_EQ(driver->alerts()[0].buttons, (std::vector<std::string>{"取消", "去更新"}));
    driver->tapAlertButton("去更新");
    // A dowUrl was given this time, so it is opened rather than the store page.
    EXPECT_EQ(driver->openedURLs(), std::vector<std::string>{"https://dl.example/new"});

    driver->enterBackground();
    driver->becomeActive();
    // Unlike the forced case, the return does send a second check, but its answer raises no alert
    // and the count stays at one.
    EXPECT_EQ(count("version/queryVersion"), 2u);
    EXPECT_EQ(driver->alerts().size(), 1u);
}

TEST_F(StartUp, AnOfflineReturnShowsTheChannelsToastForTheVersionCheck) {
    launch();
    // Set after launch so that start-up's own check is answered and the failure falls on the check
    // sent by the return.
    fault({{"path", "version/queryVersion"}, {"drop", true}});
    driver->enterBackground();
    driver->becomeActive();
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"网络链接失败"});
}

TEST_F(StartUp, TheLogoutObserverEndsTheSessionOnce) {
    storeLoggedInCustomer();
    // Needed for the later check that logout removes the pattern. It also makes the lock the root,
    // which setRootViewController then replaces with the tabs.
    saveGesture();
    launch();
    app->setRootViewController();
    // Gives two tabs a pushed screen, so that there are stacks for the logout to unwind.
    for (const auto& tab : {std::static_pointer_cast<ui::ViewController>(app->mainVC),
                            std::static_pointer_cast<ui::ViewController>(app->m_getgoldCtr)})
        tab->navigationController()->pushViewController(ui::make<BaseViewController>(), false);
    // Leaves the first tab, so that the return to index 0 after logout can be seen.
    driver->selectTab("提金");

    // Two answers of 304 in a row (the price poll ignores codes; the version check does not).
    fault({{"path", "version/queryVersion"}, {"respCode", 304}, {"count", 2}});
    // Each of the two returns sends one version check, and each check uses up one of the 304
    // answers.
    driver->enterBackground();
    driver->becomeActive();
    driver->enterBackground();
    driver->becomeActive();

    EXPECT_FALSE(UserInfo::shared().m_isLogin);
    EXPECT_FALSE(UserInfo::shared().m_userid.empty()); // the other session fields stay
    EXPECT_FALSE(driver->userDefaults().boolForKey("isLogin"));
    // The token stays stored, but restoreSession copies nothing unless isLogin is set, so the next
    // start does not log the customer in with it.
    EXPECT_TRUE(driver->userDefaults().stringForKey("token").has_value());
    EXPECT_FALSE(kits::GestureLockStore::savedPattern().has_value());
    EXPECT_EQ(driver->selectedTab(), 0);
    EXPECT_EQ(app->m_getgoldCtr->navigationController()->viewControllers().size(), 1u);
    // Two answers gave two toasts, as the last check shows, but only the first led to a login
    // screen.
    EXPECT_EQ(accounts->logins, 1);
    EXPECT_EQ(topClass(), "LoginViewController");
    EXPECT_TRUE(driver->topController()->hidesBottomBarWhenPushed);
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"账号已在其他设备登录!", "账号已在其他设备登录!"}));
}

TEST_F(StartUp, RemoteNotificationsGoToThePushClient) {
    launch();
    ui::Application& application = ui::Application::shared();
    // A value other than zero, so the reset to 0 checked below is a real change.
    application.setApplicationIconBadgeNumber(5);
    application.receiveDeviceToken("token-1");
    driver->receiveRemoteNotification({{"aps", {{"alert", "金价提醒"}}}});
    application.receiveLocalNotification({{"body", "本地"}});
    auto& push = kits::PushClient::shared();
    EXPECT_EQ(push.recordsOf("registerDeviceToken").size(), 1u);
    EXPECT_EQ(push.recordsOf("handleRemoteNotification").size(), 1u);
    EXPECT_EQ(push.recordsOf("showLocalNotificationAtFront").size(), 1u);
    EXPECT_FALSE(push.recordsOf("resetBadge").empty());
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
    EXPECT_EQ(application.lastFetchResult(), ui::BackgroundFetchResult::NewData);
    // The newer callback, which reports a fetch result, shows no alert, in contrast to the older
    // one below.
    EXPECT_TRUE(driver->alerts().empty());

    // The older callback asks first while the application is in front; either button just closes.
    for (const char* button : {"取消", "确定"}) {
        // Called on the delegate directly, because a notification sent through the driver takes
        // the other callback.
        app->didReceiveRemoteNotification(application, json{{"aps", {{"alert", "x"}}}});
        ASSERT_TRUE(driver->frontAlert());
        EXPECT_EQ(driver->frontAlert()->message(), "您有新消息是否查看");
        // Counted before the tap, so the comparison shows that neither button opens an address.
        std::size_t opened = driver->openedURLs().size();
        driver->tapAlertButton(button);
        EXPECT_FALSE(driver->frontAlert());
        EXPECT_EQ(driver->openedURLs().size(), opened);
    }
}

TEST_F(StartUp, TheLaunchImageFitsTheScreen) {
    struct Case {
        double width, height;
        const char* image;
    };
    // Three sizes have an image of their own, and the others fall back to "LaunchImage-700". Width
    // 640 appears with two heights and two results, so width alone cannot decide.
    const Case cases[] = {{640, 1136, "LaunchImage-700-568h"},
                          {750, 1334, "LaunchImage-800-667h"},
                          {1242, 2208, "LaunchImage-800-Portrait-736h"},
                          {828, 1792, "LaunchImage-700"},
                          {640, 960, "LaunchImage-700"}};
    for (const auto& c : cases)
        EXPECT_EQ(YTDefaultLaunchViewController::launchImageName(c.width, c.height), c.image) << c.width;
}

} // namespace

namespace {

// The angle grows by 180 degrees a second: 180 after one second, 360 after two, when the view is
// hidden. The third second must change nothing, which shows that the turning has stopped and does
// not merely go on unseen.
TEST_F(StartUp, TheSplashTurnsItsIconOnceRoundThenGivesWay) {
    launch();
    app->startAnimation();
    ASSERT_TRUE(app->animationView);
    EXPECT_FALSE(app->animationView->isHidden());
    driver->advance(1.0);
    EXPECT_EQ(app->imageviewAngle, 180);
    driver->advance(1.0);
    EXPECT_EQ(app->imageviewAngle, 360);
    EXPECT_TRUE(app->animationView->isHidden());
    driver->advance(1.0);
    EXPECT_EQ(app->imageviewAngle, 360);
}

} // namespace
