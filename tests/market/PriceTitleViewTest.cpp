/*
 * Checks the price title shown in the navigation bar, using a minimal screen that installs it on
 * load and claims the price label whenever it is about to appear. The label is one view held by
 * UserInfo, so it sits in one title at a time and moves from screen to screen. UserInfo is reset
 * around each test so that neither the label nor its text carries over.
 */
#include "market/PriceTitleView.h"

#include "core/BaseViewController.h"
#include "core/UserInfo.h"
#include "tests/core/TestEnvironment.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// A tab root that shows the price title.
class PriceScreen : public BaseViewController {
public:
    std::shared_ptr<PriceTitleView> titleView;
    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        titleView = PriceTitleView::installIn(*this);
    }
    void viewWillAppear(bool animated) override {
        BaseViewController::viewWillAppear(animated);
        // Done on each appearance and not once on load, because another screen may have taken the
        // label in the meantime.
        titleView->addPriceLabel();
    }
};

class PriceTitleViewTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        UserInfo::reset();
    }
    void TearDown() override {
        UserInfo::reset();
        TestEnvironment::TearDown();
    }
    static std::shared_ptr<PriceScreen> loadedScreen() {
        auto screen = ui::make<PriceScreen>();
        // Asking for the view loads it and so runs viewDidLoad. Nothing here makes the screen
        // appear; tests call viewWillAppear themselves.
        screen->view();
        return screen;
    }
};

TEST_F(PriceTitleViewTest, ATabRootShowsTheTitleInsteadOfABackButton) {
    auto screen = loadedScreen();
    ui::NavigationItem& item = screen->navigationItem();
    EXPECT_EQ(item.titleView(), screen->titleView);
    EXPECT_TRUE(item.hidesBackButton());
    ASSERT_TRUE(item.leftBarButtonItem());
    EXPECT_TRUE(item.leftBarButtonItem()->customView()->isHidden());
    EXPECT_EQ(screen->view()->backgroundColor(), ui::Color::rgb(242, 242, 247));

    const auto& title = *screen->titleView;
    EXPECT_EQ(title.frame(), (ui::Rect{0, 0, 100, 40}));
    EXPECT_EQ(title.captionLabel()->text(), "元/克");
    EXPECT_EQ(title.captionLabel()->frame(), (ui::Rect{20, 24, 60, 13}));
    bool hasClock = false;
    // The clock is recognised by its frame and by holding an image, so its place among the
    // subviews does not matter.
    for (const auto& sub : title.subviews())
        if (auto image = std::dynamic_pointer_cast<ui::ImageView>(sub))
            hasClock |= image->frame() == ui::Rect{8, 7.5, 15, 15} && image->image() != nullptr;
    EXPECT_TRUE(hasClock);

    // The shared label is styled, but it moves in only when the screen is about to appear.
    const auto& price = UserInfo::shared().m_nowGoldPriceLabel;
    EXPECT_EQ(price->frame(), (ui::Rect{20, 5, 80, 20}));
    EXPECT_EQ(price->font().pointSize(), 21);
    EXPECT_EQ(price->textAlignment(), ui::TextAlignment::Center);
    EXPECT_FALSE(title.showsPriceLabel());
}

TEST_F(PriceTitleViewTest, TheOneSharedLabelMovesToTheScreenAboutToAppear) {
    auto news = loadedScreen();
    auto account = loadedScreen();
    auto& price = UserInfo::shared().m_nowGoldPriceLabel;

    news->viewWillAppear(false);
    EXPECT_TRUE(news->titleView->showsPriceLabel());
    account->viewWillAppear(false);
    EXPECT_TRUE(account->titleView->showsPriceLabel());
    // A view has only one superview, so adding the label to the account title took it out of this
    // one.
    EXPECT_FALSE(news->titleView->showsPriceLabel());

    // Whichever screen holds it shows the latest price.
    price->setText("958.6");
    news->viewWillAppear(false);
    EXPECT_EQ(price->superview(), news->titleView);
    EXPECT_EQ(price->text(), "958.6");
    EXPECT_EQ(price->frame(), (ui::Rect{20, 5, 80, 20}));
}

} // namespace
