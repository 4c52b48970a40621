/*
 * Exercises the test driver as a script would use it: finding views, typing, tapping, switching
 * tabs, drawing patterns, waiting and scrolling, with the outcome read back from the views or from
 * the driver's failure text. The tests start from a form pushed on a navigation controller, from a
 * launched delegate with two tabs, or from a bare controller that gets the views it needs. Timed
 * behaviour is reached by moving the driver's clock, so a delay of seconds is checked against
 * exact numbers. A refused action returns false, and its reason is read from lastFailure() before
 * the next action replaces it.
 */
#include "platform/testing/Driver.h"

#include "platform/kits/GestureLockStore.h"
#include "platform/kits/GestureLockView.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Switches the HTTP client off for the drivers in these tests and leaves the other options at
// their defaults.
harness::LaunchOptions offline() {
    harness::LaunchOptions o;
    o.httpClient = false;
    return o;
}

// A form: two fields, a hidden label, a label scrolled out of sight, a tagged button that asks for a
// password in an alert, and a custom back button.
class FormScreen : public ViewController, public AlertViewDelegate {
public:
    // Filled only when the alert is confirmed, so it stays empty after a cancel.
    std::string password;
    int taps = 0;

    void viewDidLoad() override {
        setTitle("表单");
        edgesForExtendedLayout = EdgeNone;
        auto phone = make<TextField>(Rect{20, 20, 300, 40});
        phone->placeholder = "手机号";
        view()->addSubview(phone);
        auto code = make<TextField>(Rect{20, 70, 300, 40});
        code->placeholder = "验证码";
        view()->addSubview(code);
        auto hidden = make<Label>(Rect{20, 120, 200, 20});
        hidden->setText("看不见");
        hidden->setHidden(true);
        view()->addSubview(hidden);
        // The list shows 100 points of a content 1000 high. The label inside spans 500 to 520, so
        // it is out of sight at offset 0 and stands whole only at offsets from 420 to 500.
        auto list = make<ScrollView>(Rect{0, 150, 375, 100});
        list->setContentSize({375, 1000});
        auto far = make<Label>(Rect{20, 500, 200, 20});
        far->setText("在下面");
        list->addSubview(far);
        view()->addSubview(list);
        auto ask = make<Button>(ButtonType::System, Rect{20, 300, 200, 44});
        ask->setTitle("确认支付");
        ask->setTag(42);
        // The button belongs to this screen's view, so a strong capture in its handler would make
        // the screen keep itself alive.
        std::weak_ptr<ViewController> weak = self();
        ask->addTarget(ControlEvent::TouchUpInside, [weak] {
            auto me = std::static_pointer_cast<FormScreen>(weak.lock());
            // The screen passes itself as the delegate, so the answer comes back through
            // alertViewClickedButton below.
            auto alert =
                make<AlertView>(std::nullopt, "请输入交易密码", me, "取消", std::vector<std::string>{"确定"});
            alert->setAlertViewStyle(AlertViewStyle::SecureTextInput);
            alert->show();
        });
        view()->addSubview(ask);
        auto back = make<Button>(ButtonType::Custom, Rect{0, 0, 60, 40});
        back->setTitle("返回");
        back->addTarget(ControlEvent::TouchUpInside, [weak] {
            if (auto me = weak.lock()) me->navigationController()->popViewController(true);
        });
        // With a custom view as the left item, going back means tapping this button, whose handler
        // does the pop; goBack() is tested against that.
        navigationItem().setLeftBarButtonItem(BarButtonItem::withCustomView(back));
    }
    // The cancel title takes index 0 and the first other title index 1, so only the confirm button
    // stores the text.
    void alertViewClickedButton(AlertView& alert, int index) override {
        if (index == 1) password = alert.textFieldAtIndex(0)->text();
    }
};

// Puts the form on top of a home screen, ready to be searched. Members are built in declaration
// order and destroyed in reverse, so the driver exists before the first controller is made and
// outlives the stage's own references to them.
struct FormStage {
    harness::Driver driver{offline()};
    std::shared_ptr<ViewController> home = make<ViewController>();
    std::shared_ptr<NavigationController> nav = make<NavigationController>(home);
    std::shared_ptr<FormScreen> form = make<FormScreen>();

    FormStage() {
        home->setTitle("首页");
        driver.show(nav);
        // Pushed without animation, then run until idle and laid out, so the frames are settled
        // before a test looks for views or taps them.
        nav->pushViewController(form, false);
        driver.runUntilIdle();
        driver.window()->layoutIfNeeded();
    }
};

} // namespace

TEST(Driver, FindsOnlyWhatCanBeSeen) {
    FormStage s;
    EXPECT_TRUE(s.driver.findByPlaceholder("验证码"));
    // Inputs count from zero, so 1 is the second field, the one at y 70.
    EXPECT_EQ(s.driver.findInput(1), s.driver.findByPlaceholder("验证码")) << "inputs top to bottom";
    EXPECT_FALSE(s.driver.findByText("看不见")) << "hidden";
    EXPECT_FALSE(s.driver.findByText("在下面")) << "outside its scroll view's visible part";
    EXPECT_FALSE(s.driver.findByText("首页")) << "the screen below is off the window";
    EXPECT_EQ(s.driver.findByTag(42)->className(), "Button");
    EXPECT_EQ(s.driver.findByClass("TextField").size(), 2u);
    auto texts = s.driver.visibleTexts();
    // The form adds no label with this text; it comes from setTitle() and is found all the same.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "表单"), texts.end()) << "the title counts";
    // A part is enough here: the button's whole title is "确认支付".
    EXPECT_TRUE(s.driver.findContainingText("支付"));
}

TEST(Driver, TypesThroughTheFieldAndAnswersAnAlertWithASecretField) {
    FormStage s;
    auto phone = s.driver.findByPlaceholder("手机号");
    ASSERT_TRUE(s.driver.type(phone, "13800138000"));
    EXPECT_TRUE(phone->isFirstResponder());
    // Two of the eleven digits go from the end: "13800138000" becomes "138001380".
    EXPECT_TRUE(s.driver.deleteBackward(phone, 2));
    EXPECT_EQ(std::static_pointer_cast<TextField>(phone)->text(), "138001380");
    ASSERT_TRUE(s.driver.tapText("确认支付"));
    ASSERT_TRUE(s.driver.frontAlert());
    EXPECT_FALSE(s.driver.tapText("确认支付")) << "the alert covers the screen";
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves open
    // which view is named as the cover.
    EXPECT_EQ(s.driver.lastFailure().rfind("covered by", 0), 0u);
    ASSERT_TRUE(s.driver.typeInAlertField(0, "246810"));
    ASSERT_TRUE(s.driver.tapAlertButton("确定"));
    EXPECT_EQ(s.form->password, "246810");
    EXPECT_FALSE(s.driver.frontAlert());
    // alerts() still holds the alert after it has closed, whereas frontAlert() above no longer
    // finds one.
    EXPECT_EQ(s.driver.alerts().at(0).message, "请输入交易密码");
}

TEST(Driver, GoesBackThroughTheCustomLeftButtonAndReadsTheStack) {
    FormStage s;
    EXPECT_EQ(s.driver.title(), "表单");
    EXPECT_EQ(s.driver.navigationStack().size(), 2u);
    // The stack goes from two controllers to one, which is why the second goBack() below is
    // refused.
    ASSERT_TRUE(s.driver.goBack());
    EXPECT_EQ(s.driver.title(), "首页");
    EXPECT_EQ(s.driver.topController(), s.home);
    EXPECT_FALSE(s.driver.goBack()) << "nothing to go back to at the root";
}

namespace {

// An application delegate whose launch builds a window with two tabs and which logs its life cycle
// events. Going to the background stores the time under "preTime"; becoming active compares that
// time with the present one, so the log also tells a short absence from a long one.
class LifeCycle : public ApplicationDelegate {
public:
    std::shared_ptr<Window> window;
    std::shared_ptr<TabBarController> tabs = make<TabBarController>();
    std::vector<std::string> events;
    bool didFinishLaunching(Application&, const nlohmann::json&) override {
        window = make<Window>(Rect{0, 0, 375, 667});
        auto first = make<ViewController>();
        first->setTitle("首页");
        auto second = make<ViewController>();
        second->setTitle("提金");
        tabs->setViewControllers({make<NavigationController>(first), make<NavigationController>(second)});
        tabs->viewControllers()[0]->setTabBarItem(std::make_shared<TabBarItem>("首页", nullptr, 1));
        tabs->viewControllers()[1]->setTabBarItem(std::make_shared<TabBarItem>("提金", nullptr, 2));
        // The items were given after the first call, so the same controllers are handed over
        // again, now with their own items in place.
        tabs->setViewControllers(tabs->viewControllers());
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        return true;
    }
    void didEnterBackground(Application&) override {
        // The time comes from the environment's run loop, the same source didBecomeActive reads,
        // so the difference is the time the test advanced.
        foundation::Environment::current().userDefaults->setDate(
            foundation::Environment::current().runLoop->now(), "preTime");
        events.push_back("background");
    }
    void didBecomeActive(Application&) override {
        auto since = foundation::Environment::current().userDefaults->dateForKey("preTime");
        double now = foundation::Environment::current().runLoop->now();
        // With no stored date, as at the first launch, the event is plain "active". The limit
        // itself does not count as long: 3.0 seconds away gives "active", 3.5 gives "active after
        // a while".
        events.push_back(since && now - *since > 3.0 ? "active after a while" : "active");
    }
};

} // namespace

TEST(Driver, LaunchesSwitchesTabsAndSendsLifeCycleEventsOnTheManualClock) {
    harness::Driver driver(offline());
    auto app = std::make_shared<LifeCycle>();
    ASSERT_TRUE(driver.launch(app));
    EXPECT_EQ(driver.selectedTab(), 0);
    ASSERT_TRUE(driver.selectTab("提金"));
    EXPECT_EQ(driver.selectedTab(), 1);
    EXPECT_EQ(driver.title(), "提金");
    // One absence exactly on the three-second limit and one beyond it. The first "active" in the
    // expected log comes from the launch, before this loop.
    for (double away : {3.0, 3.5}) {
        driver.enterBackground();
        driver.advance(away);
        driver.becomeActive();
    }
    EXPECT_EQ(app->events, (std::vector<std::string>{"active", "background", "active", "background",
                                                     "active after a while"}));
    // The date written by the last trip to the background must be gone after the reset.
    driver.resetUserDefaults();
    EXPECT_FALSE(driver.userDefaults().dateForKey("preTime"));
}

// A tab that cannot be selected is never a failure without a reason.
TEST(Driver, SaysWhyATabCannotBeSelected) {
    {
        // Without a tab bar, choosing by title and choosing by index fail with the same reason.
        harness::Driver driver(offline());
        driver.show(make<ViewController>());
        EXPECT_FALSE(driver.selectTab("首页"));
        EXPECT_EQ(driver.lastFailure(), "no tab bar on screen");
        EXPECT_FALSE(driver.selectTab(0));
        EXPECT_EQ(driver.lastFailure(), "no tab bar on screen");
    }
    harness::Driver driver(offline());
    ASSERT_TRUE(driver.launch(std::make_shared<LifeCycle>()));
    EXPECT_FALSE(driver.selectTab("没有这个"));
    EXPECT_EQ(driver.lastFailure(), "the tab bar has no such tab");
    // An index out of range is answered with the number of tabs, a wrong title above with a plain
    // refusal.
    EXPECT_FALSE(driver.selectTab(5));
    EXPECT_EQ(driver.lastFailure(), "the tab bar has 2 tabs");
    // A successful selection also clears the reason left by the failure before it.
    ASSERT_TRUE(driver.selectTab("提金"));
    EXPECT_EQ(driver.lastFailure(), "");
}

TEST(Driver, DrawsPatternsOnTheGrid) {
    harness::Driver driver(offline());
    auto screen = make<ViewController>();
    driver.show(screen);
    auto lock = make<kits::GestureLockView>(Rect{37, 200, 300, 300}, kits::GestureLockView::Mode::Set);
    screen->view()->addSubview(lock);
    // Three dots are too few: the stroke is drawn, but no first pattern is kept. The four dots of
    // "1478" are then drawn twice, once to set and once to confirm, and afterwards stand as the
    // saved pattern.
    ASSERT_TRUE(driver.drawPattern("147"));
    EXPECT_FALSE(kits::GestureLockStore::firstPattern());
    ASSERT_TRUE(driver.drawPattern("1478"));
    ASSERT_TRUE(driver.drawPattern("1478"));
    EXPECT_EQ(kits::GestureLockStore::savedPattern(), "1478");
}

TEST(Driver, WaitsOnTheClockForTimedWork) {
    harness::Driver driver(offline());
    auto screen = make<ViewController>();
    driver.show(screen);
    double start = driver.now();
    auto hud = make<kits::ProgressHUD>(driver.window()->bounds());
    driver.window()->addSubview(hud);
    hud->mode = kits::ProgressHUD::Mode::Text;
    hud->detailsLabelText = "已发送";
    hud->showWhileWaiting(1.5);
    EXPECT_TRUE(driver.findByText("已发送"));
    // The 5 is only the upper limit. The wait ends once the text has gone, after about 1.5
    // seconds, and the tolerance of 0.11 lets the condition be noticed slightly late.
    EXPECT_TRUE(driver.waitUntil([&] { return !driver.findByText("已发送"); }, 5));
    EXPECT_NEAR(driver.now() - start, 1.5, 0.11);
    // The toast has left the screen by now, yet the driver still lists it with the delay it was
    // shown for.
    auto toasts = driver.toasts();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].delay, 1.5);
}

// A toast takes the finger from a swipe or a pull as it does from a tap: the pager does not move, and
// the failure says why; once the toast has gone, the same swipe pages.
TEST(Driver, SwipesAndPullsUnderAToastFailAsTapsDo) {
    harness::Driver driver(offline());
    auto screen = make<ViewController>();
    driver.show(screen);
    auto pager = make<ScrollView>(Rect{0, 100, 375, 300});
    pager->pagingEnabled = true;
    // Three pages, each as wide as the pager, so one page forward moves the offset from 0 to 375.
    pager->setContentSize({375 * 3, 300});
    screen->view()->addSubview(pager);
    auto hud = make<kits::ProgressHUD>(driver.window()->bounds());
    driver.window()->addSubview(hud);
    hud->mode = kits::ProgressHUD::Mode::Text;
    hud->detailsLabelText = "网络链接失败";
    hud->showWhileWaiting(1.0);

    EXPECT_FALSE(driver.page());
    EXPECT_EQ(driver.lastFailure(), "covered by ProgressHUD");
    EXPECT_EQ(pager->contentOffset().x, 0);
    pager->setContentSize({375, 900}); // now a vertical list
    EXPECT_FALSE(driver.pullDown());
    EXPECT_EQ(driver.lastFailure(), "covered by ProgressHUD");

    // Passes the toast's one second with room to spare, then the wide content is restored so that
    // there are pages to swipe again.
    driver.advance(1.5);
    pager->setContentSize({375 * 3, 300});
    EXPECT_TRUE(driver.page()) << driver.lastFailure();
    EXPECT_EQ(pager->contentOffset().x, 375);
}

// scroll-to drags the list as a finger does until the text stands whole in sight: down to it, back up
// to one scrolled away, and not at all when it already shows; a text the list does not hold is said.
TEST(Driver, ScrollsTheListUntilATextStandsInSight) {
    FormStage s;
    auto list = s.driver.findByClass("ScrollView").front();
    auto scroll = std::static_pointer_cast<ScrollView>(list);
    // Spans 10 to 30 in the content, so it stands whole only while the offset is at most 10; the
    // way back up is checked against that.
    auto top = make<Label>(Rect{20, 10, 200, 20});
    top->setText("在上面");
    scroll->addSubview(top);
    EXPECT_FALSE(s.driver.findByText("在下面"));

    ASSERT_TRUE(s.driver.scrollTo("在下面")) << s.driver.lastFailure();
    auto far = s.driver.findByText("在下面");
    ASSERT_TRUE(far);
    // The label is 20 high, so a visible height of 20 means that none of it is clipped.
    EXPECT_EQ(s.driver.visibleRect(*far).height(), 20) << "whole, not cut by the list's edge";
    const double offset = scroll->contentOffset().y;
    // A label ending at 520 in a list 100 high needs an offset of at least 420 to show whole.
    EXPECT_GT(offset, 400);
    EXPECT_TRUE(s.driver.scrollTo("在下面"));
    EXPECT_EQ(scroll->contentOffset().y, offset) << "already in sight: not moved";

    ASSERT_TRUE(s.driver.scrollTo("在上面")) << s.driver.lastFailure();
    EXPECT_LT(scroll->contentOffset().y, 10);
    EXPECT_FALSE(s.driver.scrollTo("没有这个"));
    EXPECT_EQ(s.driver.lastFailure(), "\"没有这个\" is nowhere in the list");
}
