/*
 * Checks short on-screen notices and a set of view, text and keyboard helpers against real UI
 * objects, with time moved by hand. One fixture adds a window and a screen to the base
 * environment, and two aliases of it split the tests into two groups. The window exists only after
 * show(), which sizes it from the current device profile, so a test that wants another profile
 * sets it first. Notices are read from the window while they show and from a history that outlives
 * them.
 */
#include "TestEnvironment.h"

#include "core/StringExtension.h"
#include "core/TextViewExtension.h"
#include "core/UntitlyFile.h"
#include "core/ViewExtension.h"
#include "core/YTHidekeyboardObjc.h"

#include "platform/kits/ProgressHUD.h"
#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

class WindowEnvironment : public TestEnvironment {
protected:
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> screen = ui::make<ui::ViewController>();

    // The base runs first so that the environment is in force. The history belongs to the HUD
    // class, not to the fixture, so notices left by an earlier test would upset the checks on its
    // size.
    void SetUp() override {
        TestEnvironment::SetUp();
        kits::ProgressHUD::clearNoticeHistory();
    }
    void show() {
        window = ui::make<ui::Window>(ui::DeviceProfile::current().screenBounds());
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }
    // The application is reset while the environment is still in force, because the base TearDown
    // ends it.
    void TearDown() override {
        ui::Application::shared().reset();
        TestEnvironment::TearDown();
    }
    std::vector<std::shared_ptr<kits::ProgressHUD>> notices() {
        return kits::ProgressHUD::allHUDsForView(window);
    }
};

using Toast = WindowEnvironment;
using Extensions = WindowEnvironment;

} // namespace

TEST_F(Toast, TwoToastsAtOnceBothShowAndEachHidesAtItsOwnDelay) {
    show();
    UntitlyFile::showTosta("验证码已发送", 1.0);
    UntitlyFile::showTosta("红包发送成功", 1.5);
    auto shown = notices();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->detailsLabelText, "红包发送成功") << "the later one on top";
    EXPECT_EQ(shown[0]->frame(), window->bounds()) << "a toast covers the whole window";
    EXPECT_EQ(shown[0]->detailsLabelFont, shown[0]->labelFont);
    EXPECT_EQ(shown[0]->yOffset, 0);
    // At 1.0 s the first toast ends and the second has 0.5 s left; 1.49 s is still too early for
    // it and 1.50 s is its end.
    clock->advance(1.0);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0]->detailsLabelText, "红包发送成功");
    clock->advance(0.49);
    EXPECT_EQ(notices().size(), 1u) << "a fraction of a second is honoured";
    clock->advance(0.01);
    EXPECT_TRUE(notices().empty());
    auto history = kits::ProgressHUD::noticeHistory();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].delay, 1.5);
}

TEST_F(Toast, SitsHigherOnTheSmallestScreenAndTheTitledFormKeepsItsPlace) {
    ui::DeviceProfile::setCurrent(*ui::DeviceProfile::named("iphone4"));
    show();
    UntitlyFile::showTosta("网络链接失败", 1.0);
    UntitlyFile::showTitle("提示", "已复制", 1.0);
    auto shown = notices();
    ASSERT_EQ(shown.size(), 2u);
    // The plain toast moves up by 46 points on this screen, while the titled one stays at 0.
    EXPECT_EQ(shown[0]->yOffset, -46.0);
    EXPECT_EQ(shown[1]->yOffset, 0.0);
    EXPECT_EQ(shown[1]->labelText, "提示");
    EXPECT_EQ(shown[1]->detailsLabelText, "已复制");
}

// show() is left out, so there is no window to search and the history has to prove that no notice
// was made.
TEST_F(Toast, WithoutAWindowNothingHappens) {
    UntitlyFile::showTosta("无窗口", 1.0);
    EXPECT_TRUE(kits::ProgressHUD::noticeHistory().empty());
}

TEST_F(Toast, RemoteNotificationPermissionFollowsTheSystemVersion) {
    ui::Application& app = ui::Application::shared();
    struct Case {
        const char* version;
        bool registered;
        unsigned types;
        bool expected;
    };
    // In each case the two sources disagree: for 8.0 and 9.3 the registered flag decides, for 7.1
    // a types value other than 0 does. Reading the wrong source would flip the result.
    for (Case c : {Case{"9.3", true, 0, true}, Case{"9.3", false, 7, false}, Case{"8.0", false, 7, false},
                   Case{"7.1", false, 4, true}, Case{"7.1", true, 0, false}}) {
        ui::DeviceProfile profile = ui::DeviceProfile::standard();
        profile.systemVersion = c.version;
        ui::DeviceProfile::setCurrent(profile);
        app.setRegisteredForRemoteNotifications(c.registered);
        app.setEnabledRemoteNotificationTypes(c.types);
        EXPECT_EQ(UntitlyFile::isRegisteredForRemoteNotifications(), c.expected)
            << c.version << " " << c.types;
    }
}

TEST_F(Extensions, FrameAccessorsChangeOneComponentOnly) {
    auto view = ui::make<ui::View>(ui::Rect{10, 20, 100, 50});
    ViewExtension::setX(*view, 5);
    ViewExtension::setHeight(*view, 80);
    EXPECT_EQ(view->frame(), (ui::Rect{5, 20, 100, 80}));
    // The centre setters move the frame and keep its size: 100 - 100/2 gives x = 50. Further down,
    // the new width of 40 leaves x at 50, and centre 100 with height 80 gives y = 60.
    ViewExtension::setCenterX(*view, 100);
    EXPECT_EQ(view->frame(), (ui::Rect{50, 20, 100, 80}));
    ViewExtension::setWidth(*view, 40);
    ViewExtension::setCenterY(*view, 100);
    EXPECT_EQ(view->frame(), (ui::Rect{50, 60, 40, 80}));
    ViewExtension::setOrigin(*view, {0, 0});
    ViewExtension::setSize(*view, {1, 2});
    EXPECT_EQ(view->frame(), (ui::Rect{0, 0, 1, 2}));
    EXPECT_EQ(ViewExtension::centerY(*view), 1);
}

TEST_F(Extensions, ALongTextInANarrowWidthGrowsInHeightOnly) {
    std::string address = "北京市朝阳区建国门外大街一号国贸大厦三十八层";
    ui::Font font = ui::Font::systemFont(15);
    ui::Size line = StringExtension::sizeWithFont(address, font);
    ui::Size wrapped = StringExtension::sizeWithFont(address, font, 200.0);
    EXPECT_LE(wrapped.width, 200);
    EXPECT_GT(wrapped.height, 21) << "the address rows take 95 points above 21";
    EXPECT_NEAR(line.height, StringExtension::sizeWithFont("北京", font).height, 0.01);
    EXPECT_EQ(StringExtension::sizeWithFont(address, font, ui::Size{200, 30}).height, 30);
}

TEST_F(Extensions, TheDoneBarMakesItsFieldGiveUpTheKeyboard) {
    show();
    auto field = ui::make<ui::TextField>(ui::Rect{10, 100, 200, 30});
    screen->view()->addSubview(field);
    auto helper = std::make_shared<YTHidekeyboardObjc>();
    helper->textFieldHidekeyboard(field);
    auto bar = std::dynamic_pointer_cast<ui::Toolbar>(field->inputAccessoryView);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame().size, (ui::Size{375, 40}));
    ASSERT_TRUE(field->becomeFirstResponder());
    bar->items().back()->trigger();
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(Extensions, InsertedAttributedTextReplacesTheSelection) {
    auto view = ui::make<ui::TextView>(ui::Rect{0, 0, 300, 100});
    view->setText("意见反馈");
    view->setSelectedRange({2, 2});
    ui::AttributedString inserted("建议");
    inserted.addColor({0, 2}, ui::Color::redColor());
    bool adjusted = false;
    // The callback gets the merged text by reference, with the selected 反馈 already replaced; the
    // line spacing set here is found in the view afterwards.
    TextViewExtension::insertAttributedText(*view, inserted, [&](ui::AttributedString& whole) {
        adjusted = whole.text() == "意见建议";
        whole.setLineSpacing(5);
    });
    EXPECT_TRUE(adjusted);
    EXPECT_EQ(view->text(), "意见建议");
    EXPECT_EQ(view->selectedRange(), (ui::TextRange{3, 0}));
    EXPECT_EQ(view->attributedText().lineSpacing(), 5);
    // The text has four characters but twelve UTF-8 bytes, so 6 is the byte where 建 begins. Black
    // is the fallback, so red shows that the inserted colour was kept.
    EXPECT_EQ(view->attributedText().colorAt(6, ui::Color::black()), ui::Color::redColor());
}
