#include "tests/core/AppFixture.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

using nlohmann::json;

// The full-screen back swipe of the tabs' navigation controllers on the account tab's screens, as a
// finger drags through the driver: list screens among them, whose lists take vertical drags only.
class BackSwipe : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        storeLoggedInCustomer();
        // More coupons than the screen shows, so that the coupon list scrolls.
        for (int i = 0; i < 10; ++i)
            control("POST", "/control/coupons",
                    {{"phone", "13800138000"},
                     {"name", "券" + std::to_string(i + 1)},
                     {"couponType", "2"},
                     {"costType", "0"},
                     {"cost", "0.5"},
                     {"content", "无门槛"}});
        launch();
    }

    std::shared_ptr<ui::NavigationController> accountTab() {
        EXPECT_TRUE(driver->selectTab("我的")) << driver->lastFailure();
        return app->m_mineCtr->navigationController();
    }
    // Opens a screen from its row on the account tab, as a finger does, from the tab's root.
    void openFromAccountTab(const std::string& row, const std::string& title) {
        app->m_mineCtr->navigationController()->popToRootViewController(false);
        driver->advance(0);
        auto tab = accountTab();
        ASSERT_TRUE(driver->tapText(row)) << row << ": " << driver->lastFailure();
        driver->advance(0);
        ASSERT_EQ(tab->viewControllers().size(), 2u) << row;
        ASSERT_EQ(driver->title(), title);
    }
    // The list under a window point, if a list lies there.
    std::shared_ptr<ui::TableView> listAt(ui::Point point) {
        for (auto view = driver->window()->hitTest(point); view; view = view->superview())
            if (auto table = std::dynamic_pointer_cast<ui::TableView>(view)) return table;
        return nullptr;
    }
};

TEST_F(BackSwipe, PopsListScreensFromTheEdgeAndFromOverTheirRows) {
    struct Case {
        const char* row;
        const char* title;
        bool list; // the drag starts over the screen's list
    };
    const Case cases[] = {
        {"我的优惠券", "我的优惠券", true},
        {"我的地址", "我的地址", true},
        {"安全中心", "安全中心", true},
        {"关于我们", "关于我们", false},
    };
    const double width = driver->window()->bounds().width();
    for (const Case& c : cases) {
        for (double fromX : {4.0, width / 3}) {
            SCOPED_TRACE(std::string(c.row) + " from x " + std::to_string(fromX));
            openFromAccountTab(c.row, c.title);
            // Over the first rows, below the navigation bar.
            const ui::Point from{fromX, 120};
            EXPECT_EQ(listAt(from) != nullptr, c.list);
            driver->drag(from, {fromX + width / 2, from.y + 10});
            EXPECT_EQ(app->m_mineCtr->navigationController()->viewControllers().size(), 1u);
        }
    }
}

TEST_F(BackSwipe, AListStillScrollsWithAVerticalDragAlsoFromTheEdge) {
    openFromAccountTab("我的优惠券", "我的优惠券");
    auto list = listAt({187, 300});
    ASSERT_TRUE(list);
    for (double x : {187.0, 4.0}) {
        SCOPED_TRACE("from x " + std::to_string(x));
        const double before = list->contentOffset().y;
        driver->drag({x, 500}, {x, 300});
        EXPECT_NEAR(list->contentOffset().y, before + 200, 1);
        EXPECT_EQ(driver->title(), "我的优惠券");
    }
}

} // namespace
