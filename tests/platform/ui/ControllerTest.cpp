/*
 * Checks when screens load, in what order they hear that they appear and disappear, and what
 * frames and bar contents the containers give them. Screens makes RecordingScreen objects that
 * write into one shared log, so the calls of several screens keep their true order. A typical test
 * shows a container in a window, empties the log with take(), makes one transition and compares
 * the next take() with the whole expected sequence. The later tests look at frames, bar titles,
 * back buttons and the edge swipe instead.
 */
#include "Fixtures.h"

#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <gtest/gtest.h>

using namespace ui;
using uitest::RecordingScreen;

namespace {

using ControllerLog = std::vector<std::string>;

struct Screens {
    // Shared with every screen made here, which is what makes the order between different screens
    // visible.
    std::shared_ptr<ControllerLog> log = std::make_shared<ControllerLog>();
    std::shared_ptr<RecordingScreen> make(const std::string& name) {
        // Qualified because the member named make would otherwise hide the library function.
        return ui::make<RecordingScreen>(name, log);
    }
    // Copies and then clears in place, since the screens keep pointing at this same vector. Each
    // call returns only what was recorded since the one before.
    ControllerLog take() {
        ControllerLog out = *log;
        log->clear();
        return out;
    }
};

} // namespace

TEST(ViewController, LoadsItsViewOnlyWhenFirstAsked) {
    Screens s;
    auto hidden = s.make("hidden");
    auto tabs = make<TabBarController>();
    auto shown = s.make("shown");
    // Of the three screens, only "shown" is both in a container and in the selected tab; "later"
    // sits in the second tab and "hidden" belongs to no container.
    tabs->setViewControllers(
        {make<NavigationController>(shown), make<NavigationController>(s.make("later"))});
    auto window = uitest::showInWindow(tabs);
    EXPECT_FALSE(hidden->isViewLoaded());
    EXPECT_TRUE(shown->isViewLoaded());
    EXPECT_EQ(std::count(s.log->begin(), s.log->end(), "later:load"), 0) << "a tab loads when first shown";
    // This first request loads the view. The second returns the same view, and the count of one
    // shows that it is not loaded again.
    auto view = hidden->view();
    EXPECT_EQ(hidden->view(), view);
    EXPECT_EQ(std::count(s.log->begin(), s.log->end(), "hidden:load"), 1);
}

TEST(ViewController, AppearanceOrderAcrossPushAndPop) {
    Screens s;
    auto root = s.make("A");
    auto nav = make<NavigationController>(root);
    auto window = uitest::showInWindow(nav);
    EXPECT_EQ(s.take(), (ControllerLog{"A:load", "A:willAppear", "A:didAppear"}));
    nav->pushViewController(s.make("B"), true);
    // The new screen loads before the old one hears anything; then both "will" calls come before
    // both "did" calls, the leaving screen first in each pair. The log is read straight after an
    // animated push, so all calls must have arrived by the time it returns.
    EXPECT_EQ(s.take(),
              (ControllerLog{"B:load", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear"}));
    nav->popViewController(true);
    // A is not loaded again, as its view was kept while B covered it.
    EXPECT_EQ(s.take(), (ControllerLog{"B:willDisappear", "A:willAppear", "B:didDisappear", "A:didAppear"}));
    EXPECT_EQ(nav->popViewController(true), nullptr) << "a pop at the root does nothing";
    EXPECT_TRUE(s.take().empty());
}

TEST(ViewController, PopToRootTellsOnlyTheTopAndTheRoot) {
    Screens s;
    auto nav = make<NavigationController>(s.make("A"));
    auto window = uitest::showInWindow(nav);
    nav->pushViewController(s.make("B"), false);
    nav->pushViewController(s.make("C"), false);
    // Drops the records of loading and pushing, so that only the pop is compared.
    s.take();
    auto popped = nav->popToRootViewController(false);
    EXPECT_EQ(popped.size(), 2u);
    // B is popped as well but stays silent: it was told that it disappeared when C covered it.
    EXPECT_EQ(s.take(), (ControllerLog{"C:willDisappear", "A:willAppear", "C:didDisappear", "A:didAppear"}));
    EXPECT_EQ(popped[0]->parent(), nullptr);
}

TEST(ViewController, AppearanceOrderAcrossTabSwitch) {
    Screens s;
    auto firstNav = make<NavigationController>(s.make("home"));
    auto secondNav = make<NavigationController>(s.make("news"));
    auto tabs = make<TabBarController>();
    tabs->setViewControllers({firstNav, secondNav});
    auto window = uitest::showInWindow(tabs);
    // Leaves the first tab two screens deep, so the test can see that the switch speaks to the top
    // screen, "detail", and never to "home".
    firstNav->pushViewController(s.make("detail"), false);
    s.take();
    tabs->setSelectedIndex(1);
    EXPECT_EQ(s.take(), (ControllerLog{"news:load", "detail:willDisappear", "news:willAppear",
                                       "detail:didDisappear", "news:didAppear"}));
    // Goes through a touch on the tab bar this time and must give the same order as
    // setSelectedIndex(). The first tab comes back with its stack kept, so "detail" appears and
    // nothing loads.
    uitest::tap(*window, tabs->tabBar()->buttons()[0]->convertPointTo({10, 10}, nullptr));
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(s.take(), (ControllerLog{"news:willDisappear", "detail:willAppear", "news:didDisappear",
                                       "detail:didAppear"}));
}

TEST(ViewController, ModalPresentationCoversAndDismissalRestores) {
    Screens s;
    auto nav = make<NavigationController>(s.make("trade"));
    auto window = uitest::showInWindow(nav);
    auto presentedRoot = s.make("realName");
    auto presentedNav = make<NavigationController>(presentedRoot);
    s.take();
    bool completed = false;
    // Presented from a screen inside nav, yet the presented controller covers the whole of nav.
    // The completion runs before present() returns, even though the presentation is animated.
    nav->topViewController()->present(presentedNav, true, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(s.take(), (ControllerLog{"realName:load", "trade:willDisappear", "realName:willAppear",
                                       "trade:didDisappear", "realName:didAppear"}));
    EXPECT_EQ(window->frontController(), presentedNav);
    EXPECT_FALSE(nav->view()->window()) << "the covered screen leaves the window";
    presentedNav->pushViewController(s.make("setPassword"), true);
    s.take();
    // The pushed screen dismisses the whole presented stack.
    presentedNav->topViewController()->dismiss(true);
    // Only the screen in sight hears of the dismissal; "realName" was already covered by the push
    // and gets no second call.
    EXPECT_EQ(s.take(), (ControllerLog{"setPassword:willDisappear", "trade:willAppear",
                                       "setPassword:didDisappear", "trade:didAppear"}));
    EXPECT_EQ(window->frontController(), nav);
    EXPECT_TRUE(nav->view()->window());
    EXPECT_FALSE(presentedNav->presentingViewController());
}

TEST(ViewController, WindowRootReplacementSwapsScreens) {
    Screens s;
    // Built by hand, because showInWindow() makes the window visible at once and the state before
    // that is what the next check needs.
    auto window = make<Window>(DeviceProfile::current().screenBounds());
    auto launch = s.make("launch");
    window->setRootViewController(launch);
    EXPECT_EQ(s.take(), (ControllerLog{"launch:load"})) << "nothing appears before the window is visible";
    auto onTop = make<View>(Rect{0, 0, 10, 10});
    window->makeKeyAndVisible();
    // Added after the root's view, so it lies above it. When the root is replaced, the new view
    // has to go in below this one and not simply at the end.
    window->addSubview(onTop);
    EXPECT_EQ(s.take(), (ControllerLog{"launch:willAppear", "launch:didAppear"}));
    window->setRootViewController(s.make("tabs"));
    EXPECT_EQ(s.take(), (ControllerLog{"tabs:load", "launch:willDisappear", "tabs:willAppear",
                                       "launch:didDisappear", "tabs:didAppear"}));
    EXPECT_FALSE(launch->view()->superview());
    EXPECT_EQ(window->subviews().back(), onTop) << "views on top of the root stay on top";
    EXPECT_EQ(Application::shared().keyWindow(), window);
}

TEST(NavigationController, ScreensGetTheirFramesFromBarsAndEdges) {
    Screens s;
    auto root = s.make("root");
    root->edgesForExtendedLayout = EdgeNone;
    auto nav = make<NavigationController>(root);
    auto tabs = make<TabBarController>();
    tabs->setViewControllers({nav});
    auto window = uitest::showInWindow(tabs);
    Size screen = DeviceProfile::current().screenSize;
    // With EdgeNone the view keeps clear of the bars: 64 points are lost at the top and 49 to the
    // tab bar. On a screen 667 high that leaves 554.
    EXPECT_EQ(root->view()->frame(), (Rect{0, 64, screen.width, screen.height - 64 - 49}));
    auto pushed = s.make("pushed");
    pushed->edgesForExtendedLayout = EdgeNone;
    // Set before the push, which hides the tab bar and gives this screen the 49 points back.
    pushed->hidesBottomBarWhenPushed = true;
    nav->pushViewController(pushed, true);
    window->layoutIfNeeded();
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    EXPECT_EQ(pushed->view()->convertRectTo(pushed->view()->bounds(), nullptr),
              (Rect{0, 64, screen.width, screen.height - 64}));
    // With the navigation bar hidden every screen starts at the top of the screen, under the
    // transparent status bar, whether it extends under the top bars or not.
    nav->setNavigationBarHidden(true, true);
    window->layoutIfNeeded();
    EXPECT_EQ(pushed->view()->frame(), (Rect{0, 0, screen.width, screen.height}));
    pushed->edgesForExtendedLayout = EdgeTop;
    // Asks for a new pass by hand, so the unchanged frame below is the result of a layout with the
    // new edges and not a leftover of the last one.
    nav->view()->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_EQ(pushed->view()->frame(), (Rect{0, 0, screen.width, screen.height}));
    // The tab bar returns with the root, but the navigation bar is still hidden, so only the 49
    // points at the bottom are taken off.
    nav->popViewController(false);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    // The root above the tab bar: from the screen's top to the tab bar's top.
    window->layoutIfNeeded();
    EXPECT_EQ(root->view()->frame(), (Rect{0, 0, screen.width, screen.height - 49}));
    nav->setNavigationBarHidden(false, false);
    window->layoutIfNeeded();
    EXPECT_EQ(root->view()->frame(), (Rect{0, 64, screen.width, screen.height - 64 - 49}));
}

TEST(NavigationController, TheBarShowsTheTopItemAndItsBackButtonPops) {
    Screens s;
    auto home = s.make("home");
    home->setTitle("首页");
    auto nav = make<NavigationController>(home);
    auto window = uitest::showInWindow(nav);
    auto bar = nav->navigationBar();
    EXPECT_EQ(bar->displayedTitle(), "首页");
    EXPECT_FALSE(bar->showsBackButton());
    auto detail = s.make("detail");
    detail->setTitle("详情");
    nav->pushViewController(detail, true);
    window->layoutIfNeeded();
    EXPECT_EQ(bar->displayedTitle(), "详情");
    ASSERT_TRUE(bar->showsBackButton());
    // The back button carries the title of the screen it leads to, not of the one on show.
    EXPECT_EQ(bar->backButton()->currentTitle(), "首页");
    // A custom left item replaces the back button; title changes reach the bar at once.
    int taps = 0;
    auto back = make<Button>(ButtonType::Custom, Rect{0, 0, 80, 40});
    back->addTarget(ControlEvent::TouchUpInside, [&] { ++taps; });
    detail->navigationItem().setLeftBarButtonItem(BarButtonItem::withCustomView(back));
    detail->setTitle("收货地址");
    window->layoutIfNeeded();
    EXPECT_FALSE(bar->showsBackButton());
    EXPECT_EQ(bar->displayedTitle(), "收货地址");
    // The centre of the 80 by 40 button. It runs its own action and must not pop, since the last
    // step still needs "detail" on the stack.
    uitest::tap(*window, back->convertPointTo({40, 20}, nullptr));
    EXPECT_EQ(taps, 1);
    // Without a custom item the back button returns, and the layout puts it in place before its
    // position is read for the tap.
    detail->navigationItem().setLeftBarButtonItem(nullptr);
    window->layoutIfNeeded();
    uitest::tap(*window, bar->backButton()->convertPointTo({5, 5}, nullptr));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST(NavigationController, TheEdgeSwipePopsOnlyAbovetheRoot) {
    Screens s;
    auto nav = make<NavigationController>(s.make("root"));
    auto window = uitest::showInWindow(nav);
    // Starts 5 points from the left edge and moves 200 points to the right in steps of 40.
    auto swipe = [&] {
        window->touchBegan({5, 300}, 0);
        for (int i = 1; i <= 5; ++i)
            window->touchMoved({5.0 + 40 * i, 300}, i / 60.0);
        window->touchEnded({205, 300}, 0.1);
    };
    swipe();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // Brings the stack to two, so a count of one after the second swipe proves a pop, whereas the
    // first swipe had nothing to pop.
    nav->pushViewController(s.make("pushed"), true);
    swipe();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}
