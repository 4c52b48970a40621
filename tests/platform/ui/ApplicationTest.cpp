/*
 * Checks which delegate callbacks the application makes and in what order, and that it records
 * system requests such as opened URLs. Delegates log each call as a word, and tests compare the
 * log. The application is one shared object, so the fixture resets it after each test.
 */
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Has only the notification callback without a completion. It logs the application's state along
// with that call, so a test can see that the notification came while active.
class OlderOnly : public ApplicationDelegate {
public:
    std::vector<std::string> calls;
    bool didFinishLaunching(Application&, const nlohmann::json&) override {
        calls.push_back("launch");
        return true;
    }
    void didBecomeActive(Application&) override { calls.push_back("active"); }
    void willResignActive(Application&) override { calls.push_back("resign"); }
    void didEnterBackground(Application&) override { calls.push_back("background"); }
    void willEnterForeground(Application&) override { calls.push_back("foreground"); }
    void didReceiveRemoteNotification(Application& app, const nlohmann::json&) override {
        calls.push_back(app.applicationState() == Application::State::Active ? "older(active)" : "older");
    }
};

// Adds the callback with a completion. Declaring one overload hides the inherited ones of the same
// name, and the using line keeps the older form visible in this class.
class BothCallbacks : public OlderOnly {
public:
    using OlderOnly::didReceiveRemoteNotification;
    void didReceiveRemoteNotification(Application&, const nlohmann::json&,
                                      const std::function<void(BackgroundFetchResult)>& completion) override {
        calls.push_back("newer");
        // The result given here is what the test later reads from lastFetchResult().
        completion(BackgroundFetchResult::NewData);
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    void TearDown() override { Application::shared().reset(); }
};

} // namespace

TEST_F(ApplicationTest, LifeCycleEventsArriveInThePlatformsOrder) {
    auto delegate = std::make_shared<OlderOnly>();
    Application& app = Application::shared();
    app.setDelegate(delegate);
    app.launch();
    app.becomeActive(); // already active: nothing new
    // Each of the two moves makes a pair of calls: "resign" then "background" on the way out,
    // "foreground" then "active" on the way back.
    app.enterBackground();
    EXPECT_EQ(app.applicationState(), Application::State::Background);
    app.enterForeground();
    EXPECT_EQ(delegate->calls,
              (std::vector<std::string>{"launch", "active", "resign", "background", "foreground", "active"}));
}

TEST_F(ApplicationTest, OnlyTheNewerRemoteNotificationCallbackRunsWhenTheDelegateHasIt) {
    Application& app = Application::shared();
    auto both = std::make_shared<BothCallbacks>();
    app.setDelegate(both);
    app.launch();
    app.receiveRemoteNotification({{"aps", {{"alert", "hi"}}}});
    EXPECT_EQ(both->calls.back(), "newer");
    // The launched application is active, so the older callback would have logged "older(active)";
    // a count of zero shows it was not called as well.
    EXPECT_EQ(std::count(both->calls.begin(), both->calls.end(), "older(active)"), 0);
    EXPECT_EQ(app.lastFetchResult(), BackgroundFetchResult::NewData);

    auto older = std::make_shared<OlderOnly>();
    // The delegate is exchanged without a new launch, so the application is still active when the
    // older callback logs its state.
    app.setDelegate(older);
    app.receiveRemoteNotification({{"aps", {{"alert", "hi"}}}});
    EXPECT_EQ(older->calls.back(), "older(active)");
}

TEST_F(ApplicationTest, SystemServicesAreRecorded) {
    Application& app = Application::shared();
    EXPECT_TRUE(app.openURL("tel:4008888888"));
    // An empty address is refused and leaves no entry, so the list below holds only the telephone
    // number.
    EXPECT_FALSE(app.openURL(""));
    app.setApplicationIconBadgeNumber(0);
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"tel:4008888888"}));
    app.reset();
    EXPECT_TRUE(app.openedURLs().empty());
}
