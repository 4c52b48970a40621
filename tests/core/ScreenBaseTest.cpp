/*
 * Shows controllers in a window the size of the current device profile, sends it touches or button
 * actions, and reads back the navigation stack, colours and frames. The navigation tests go
 * through show, which keeps the window in the fixture so that swipeRight can send touches to it.
 * The helper, price header and update page tests work on objects that are not put in a window. The
 * session and the application object are shared across tests, so the fixture resets both before
 * and after each one.
 */
#include "core/BaseViewController.h"
#include "core/GoldPriceView.h"
#include "core/QVNavigationController.h"
#include "core/UserInfo.h"
#include "core/YTVersionsViewController.h"
#include "tests/core/TestEnvironment.h"

#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

class ScreenBase : public TestEnvironment {
protected:
    // Filled by show; swipeRight dereferences it, so show has to run first.
    std::shared_ptr<ui::Window> window;

    // The base environment comes up first here and goes down last in TearDown, so both resets run
    // while it exists.
    void SetUp() override {
        TestEnvironment::SetUp();
        UserInfo::reset();
        ui::Application::shared().reset();
    }
    void TearDown() override {
        ui::Application::shared().reset();
        UserInfo::reset();
        TestEnvironment::TearDown();
    }
    void show(const std::shared_ptr<ui::ViewController>& root) {
        window = ui::make<ui::Window>(ui::DeviceProfile::current().screenBounds());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    // Drags one finger 200 points to the right at a constant height of 300. Starting at 100 it
    // passes 160 and lifts at 300; starting at 5 it passes 65 and lifts at 205. The start point
    // alone separates a swipe in mid-screen from one at the edge.
    void swipeRight(double fromX) {
        window->touchBegan({fromX, 300}, 0);
        window->touchMoved({fromX + 60, 300}, 0.1);
        window->touchMoved({fromX + 200, 300}, 0.2);
        window->touchEnded({fromX + 200, 300}, 0.3);
    }
};

TEST_F(ScreenBase, APanAnywherePopsAPushedScreenButNeverTheRoot) {
    auto root = ui::make<BaseViewController>();
    auto navigation = ui::make<QVNavigationController>(root);
    show(navigation);
    ASSERT_TRUE(navigation->pan);

    // The root is alone on the stack, so the same swipe that pops a screen further down must leave
    // the count at 1.
    swipeRight(100);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    navigation->pushViewController(ui::make<BaseViewController>(), false);
    window->layoutIfNeeded();
    swipeRight(100); // far from the left edge
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // Screens that take the swipe away leave only the platform's edge swipe.
    navigation->pushViewController(ui::make<BaseViewController>(), false);
    navigation->removePanGestureRecognizer();
    window->layoutIfNeeded();
    // From x = 100 nothing takes the swipe any more and the count stays at 2; from x = 5 the edge
    // swipe brings it back to 1.
    swipeRight(100);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    swipeRight(5);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(ScreenBase, TheBaseLookAndTheBackButton) {
    auto root = ui::make<BaseViewController>();
    auto navigation = ui::make<QVNavigationController>(root);
    show(navigation);
    auto pushed = ui::make<BaseViewController>();
    navigation->pushViewController(pushed, false);
    window->layoutIfNeeded();

    const auto& bar = navigation->navigationBar();
    EXPECT_EQ(bar->tintColor(), ui::Color::rgb(234, 110, 9));
    EXPECT_EQ(bar->barTintColor, ui::Color::whiteColor());
    EXPECT_EQ(bar->titleFont, ui::Font::boldSystemFont(18));
    EXPECT_EQ(pushed->edgesForExtendedLayout, ui::EdgeNone);
    EXPECT_EQ(pushed->view()->backgroundColor(), ui::Color::rgb(242, 242, 247));

    auto item = pushed->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(item && item->customView());
    EXPECT_EQ(item->customView()->frame().width(), 80);
    EXPECT_EQ(item->customView()->frame().height(), 40);
    auto back = std::dynamic_pointer_cast<ui::Button>(item->customView()->subviews().at(0));
    ASSERT_TRUE(back);
    // Starts 30 points left of its 80-wide container, so it spans -30 to 60 in the container's
    // coordinates.
    EXPECT_EQ(back->frame(), ui::Rect(-30, 0, 90, 40));
    back->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(ScreenBase, TableAndLineHelpers) {
    auto screen = ui::make<BaseViewController>();
    auto table = ui::make<ui::TableView>(ui::Rect{0, 0, 320, 400});
    screen->setExtraCellLineHidden(table);
    ASSERT_TRUE(table->tableHeaderView());
    // One view serves as both header and footer, so changing either would change the other.
    EXPECT_EQ(table->tableHeaderView(), table->tableFooterView());
    screen->addLineView({0, 43.5, 320, 0.5});
    // The line is looked up as the last subview, so addLineView has to append to the screen's
    // view.
    auto line = screen->view()->subviews().back();
    EXPECT_EQ(line->frame(), ui::Rect(0, 43.5, 320, 0.5));
    EXPECT_EQ(line->backgroundColor(), ui::Color::rgb(211, 211, 211));
}

// The text is composed when the view is built. The first header is made while the price is still
// empty and the second at 958.60; the later change to 960.00 reaches neither.
TEST_F(ScreenBase, APriceHeaderKeepsThePriceOfItsCreation) {
    auto before = ui::make<GoldPriceView>();
    UserInfo::shared().m_nowGoldPrice = "958.60";
    auto after = ui::make<GoldPriceView>();
    UserInfo::shared().m_nowGoldPrice = "960.00";

    auto text = [](GoldPriceView& header) {
        return std::dynamic_pointer_cast<ui::Label>(header.viewWithTag(GoldPriceView::kPriceLabelTag))
            ->text();
    };
    EXPECT_EQ(text(*before), "实时金价元/克");
    EXPECT_EQ(text(*after), "实时金价958.60元/克");
    EXPECT_EQ(after->frame(), ui::Rect(0, 0, 375, 30));
    // The label is centred in the 375 x 30 header: (375 - 160) / 2 = 107.5 and (30 - 20) / 2 = 5.
    // The 17-point image is centred vertically at 6.5 and ends at 94.5, 13 points before the
    // label.
    EXPECT_EQ(after->viewWithTag(GoldPriceView::kPriceLabelTag)->frame(), ui::Rect(107.5, 5, 160, 20));
    EXPECT_EQ(after->viewWithTag(GoldPriceView::kImageTag)->frame(), ui::Rect(77.5, 6.5, 17, 17));
}

TEST_F(ScreenBase, TheUpdatePageOpensItsOwnStoreAddress) {
    auto page = ui::make<YTVersionsViewController>();
    auto view = page->view();
    std::shared_ptr<ui::Button> button;
    // Looks at direct subviews only and does not stop at a match, so the last button found is the
    // one pressed.
    for (const auto& child : view->subviews())
        if (auto b = std::dynamic_pointer_cast<ui::Button>(child)) button = b;
    ASSERT_TRUE(button);
    button->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(ui::Application::shared().openedURLs(),
              std::vector<std::string>{environment().settings->versionsPageStoreURL});
}

} // namespace
