// The price poll, the version check, the return from the background, the logout observer and the
// notification callbacks of the application delegate.
#include "core/AccountScreens.h"
#include "core/AppDelegate.h"
#include "core/BaseModel.h"
#include "core/BaseViewController.h"
#include "core/ExtraURLManager.h"
#include "core/ForcedUpdateAlert.h"
#include "core/PricePoll.h"
#include "core/SessionDefaults.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "core/YTDefaultLaunchViewController.h"

#include "account/MineViewController.h"
#include "delivery/GetGoldViewController.h"
#include "market/GoldPriceViewController.h"
#include "market/YTMainViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kits/GestureLockStore.h"
#include "platform/kits/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace {

constexpr const char* kVersionCheckPath = "version/queryVersion";

bool isText(const nlohmann::json& dic, const char* key, const char* value) {
    return BaseModel::stringValue(dic, key) == value;
}

// The update is forced when "isNewVersion" is "0" and "updateLevel" is "2"; "0" is the value that
// announces a newer version. An answer not yet received matches neither.
bool isForcedUpdate(const nlohmann::json& dic) {
    return isText(dic, "isNewVersion", "0") && isText(dic, "updateLevel", "2");
}

// The time of going to the background and the time of return both come from this clock, so their
// difference is meaningful.
double now() {
    return foundation::Environment::current().runLoop->now();
}

} // namespace

// --- Price and version ---

void AppDelegate::getPrice() {
    PricePoll::send();
}

// Keeps version-check senders alive while a request or a forced-update alert of theirs stands.
std::shared_ptr<BaseViewController> AppDelegate::keepVersionSender() {
    // Finished senders are dropped when the next check starts, not when their request ends. A
    // sender must be both without requests and without a visible alert to go.
    std::erase_if(m_versionSenders, [](const std::shared_ptr<BaseViewController>& sender) {
        bool alertStands = sender->_alertView && sender->_alertView->isVisible();
        return sender->requestsInFlight() == 0 && !alertStands;
    });
    // Each check gets a sender of its own, so a check still running is not disturbed by a new one.
    return m_versionSenders.emplace_back(ui::make<BaseViewController>());
}

void AppDelegate::versionsDetectionRequest(int mode) {
    auto sender = keepVersionSender();
    // The delegate holds the sender, so a strong reference in the callback could make the two keep
    // each other alive.
    std::weak_ptr<AppDelegate> weak = shared_from_this();
    sender->startRequestDatawithPathNoHUD(
        kVersionCheckPath, nlohmann::json::object(), [weak, mode](bool success, const nlohmann::json& body) {
            auto me = weak.lock();
            if (!me || !success) return;
            // Stored before the tests below, because didBecomeActive and openDownloadAddress read
            // it later. An answer without an update thus also replaces an earlier forced one. A
            // failed request leaves the last answer standing.
            me->_dic = body;
            if (!isText(body, "isNewVersion", "0")) return;
            // Level "1" raises its alert in mode 1 only, so returning to the application does not
            // repeat the advice; level "2" raises its alert in both modes.
            if (isText(body, "updateLevel", "1") && mode == 1) {
                auto advised = ui::make<ui::AlertView>("更新", "有新版本建议更新", me, "取消",
                                                       std::vector<std::string>{"去更新"});
                advised->setTag(kUpdateAdvisedTag);
                advised->show();
            } else if (isText(body, "updateLevel", "2")) {
                me->_alertView = ForcedUpdateAlert::make(me);
                me->_alertView->show();
            }
        });
}

void AppDelegate::alertViewClickedButton(ui::AlertView& alert, int buttonIndex) {
    // The button that updates differs: it is index 1 beside the cancel button of the advised
    // alert, but index 0 in the forced one.
    bool update = (alert.tag() == kUpdateAdvisedTag && buttonIndex == 1) ||
                  (alert.tag() == ForcedUpdateAlert::kTag && buttonIndex == 0);
    if (update) openDownloadAddress();
}

void AppDelegate::openDownloadAddress() {
    // The address comes from the last version answer; if it is missing, empty or not a text, the
    // store page from the settings opens instead.
    nlohmann::json address = _dic.is_object() && _dic.contains("dowUrl") ? _dic["dowUrl"] : nlohmann::json();
    bool given = address.is_string() && !address.get<std::string>().empty();
    ui::Application::shared().openURL(given ? address.get<std::string>()
                                            : foundation::Environment::current().settings->storePageURL);
}

// --- Background and return ---

void AppDelegate::didEnterBackground(ui::Application&) {
    // lockOnResume measures the time away from this value; with no value saved it does not lock.
    UntitlyFile::setObject(foundation::UserDefaults::dateValue(now()), SessionDefaults::kPreTime);
}

void AppDelegate::didBecomeActive(ui::Application&) {
    // While a launch query runs, start-up is still to come; it completes when the query ends.
    if (!ExtraURLManager::sharedManager().requsetedState || m_launchQueryInFlight) return;
    // Comes before showLaunchScreen below, which replaces the window's root; lockOnResume locks
    // only while the tab frame is that root.
    lockOnResume();
    // A forced update already known shows its alert again without a new request. Otherwise the
    // version is asked for in mode 2.
    if (isForcedUpdate(_dic) && _alertView)
        _alertView->show();
    else
        versionsDetectionRequest(2);
    clearBadge();
    // While requsetedSucceedState is false, the launch screen returns and sends its query again;
    // when that ends, start-up completes anew and rebuilds the tab frame.
    if (!ExtraURLManager::sharedManager().requsetedSucceedState) showLaunchScreen();
}

void AppDelegate::lockOnResume() {
    auto preTime =
        foundation::UserDefaults::dateFromValue(UntitlyFile::objectForKey(SessionDefaults::kPreTime));
    if (UntitlyFile::isEmpty(kits::GestureLockStore::savedPattern())) return;
    // Exactly three seconds does not lock: leaving at 100 and returning at 103 passes, returning
    // at 103.5 locks.
    if (!preTime || now() - *preTime <= kLockAfterSeconds) return;
    // With another root, such as the gesture screen from start-up, no second lock is put on top.
    if (!window || !m_TabBarCtr || window->rootViewController() != m_TabBarCtr) return;
    auto navigation =
        std::dynamic_pointer_cast<ui::NavigationController>(m_TabBarCtr->selectedViewController());
    // Passes false because this lock is pushed over the selected tab and does not stand as the
    // window's root.
    auto lock =
        AccountScreens::current().makeGesturePwdViewController(AccountScreens::kGestureTypeUnlock, false);
    if (!navigation || !lock) return;
    lock->hidesBottomBarWhenPushed = true;
    navigation->pushViewController(lock, true);
}

void AppDelegate::clearBadge() {
    kits::PushClient::shared().resetBadge();
    ui::Application::shared().setApplicationIconBadgeNumber(0);
}

// --- Session end ---

void AppDelegate::LoginOut() {
    // Both the stored flag and the one in UserInfo are cleared, so neither a later launch nor the
    // running screens find the old login.
    if (auto defaults = foundation::Environment::current().userDefaults) {
        defaults->setBool(false, SessionDefaults::kIsLogin);
        defaults->synchronize();
    }
    UserInfo::shared().m_isLogin = false;
    std::shared_ptr<ui::ViewController> roots[] = {mainVC, m_getgoldCtr, m_goldpriceCtr, m_mineCtr};
    // Empties every tab's stack down to its root, so that no screen opened during the session
    // stays behind. Screens not yet built are passed over.
    for (const auto& root : roots)
        if (auto navigation = root ? root->navigationController() : nullptr)
            navigation->popToRootViewController(false);
    // The login screen is pushed on the first tab's stack, so that tab has to be the selected one
    // for it to be seen.
    if (m_TabBarCtr) m_TabBarCtr->setSelectedIndex(0);
    // With the pattern gone, neither initUI nor lockOnResume asks for a gesture until a new one is
    // saved.
    kits::GestureLockStore::removeAll();
    auto login = AccountScreens::current().makeLoginViewController();
    auto home = mainVC ? mainVC->navigationController() : nullptr;
    // The session has already ended here; without a login screen or a home stack, the first tab
    // just stays in front.
    if (!login || !home) return;
    login->hidesBottomBarWhenPushed = true;
    home->pushViewController(login, true);
}

// --- Notifications ---

void AppDelegate::didRegisterForRemoteNotifications(ui::Application&, const std::string& deviceToken) {
    kits::PushClient::shared().registerDeviceToken(deviceToken);
}

void AppDelegate::didReceiveRemoteNotification(ui::Application& application, const nlohmann::json& userInfo) {
    // The alert appears only while the application is in use; the push client gets the
    // notification in either case.
    if (application.applicationState() == ui::Application::State::Active) {
        auto message = ui::make<ui::AlertView>("提示", "您有新消息是否查看", shared_from_this(), "取消",
                                               std::vector<std::string>{"确定"});
        message->setTag(kNewMessageTag);
        message->show();
    }
    kits::PushClient::shared().handleRemoteNotification(userInfo);
    clearBadge();
}

void AppDelegate::didReceiveRemoteNotification(
    ui::Application&, const nlohmann::json& userInfo,
    const std::function<void(ui::BackgroundFetchResult)>& completion) {
    kits::PushClient::shared().handleRemoteNotification(userInfo);
    clearBadge();
    // Called last, once the notification has been handled, as it tells the system that the work is
    // done. The check matters because calling an empty std::function throws.
    if (completion) completion(ui::BackgroundFetchResult::NewData);
}

void AppDelegate::didReceiveLocalNotification(ui::Application&, const nlohmann::json& notification) {
    kits::PushClient::shared().showLocalNotificationAtFront(notification);
}
