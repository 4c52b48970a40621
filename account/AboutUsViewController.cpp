/*
 * Lays out a fixed page from the top down and turns taps into a phone call or a new screen.
 * viewDidLoad works out the positions once from the screen width and hands buildButtons the top of
 * the button row. Each button's action carries its tag into btnClick, which picks what to do.
 * Screens opened from here go through pushHidingTabBar, so the tab bar is hidden in one place. The
 * login flag is read only when feedback is tapped.
 */
#include "account/AboutUsViewController.h"

#include "account/DisclaimerViewController.h"
#include "account/LoginViewController.h"
#include "account/OrangeBarButton.h"
#include "account/SpitViewController.h"
#include "core/AppBundle.h"
#include "core/UserInfo.h"
#include "market/FAQViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <cmath>

namespace {

constexpr double kIconSide = 123;
constexpr double kIconTop = 45;
constexpr double kNameWidth = 114;
constexpr double kNameHeight = 68;
constexpr double kButtonSide = 60;
// Counted from the bottom of the name picture, not of the version label. The label takes the
// points from 10 to 30 below the picture, which leaves 20 free above the buttons.
constexpr double kButtonsBelowName = 50;
constexpr double kCaptionGap = 14;
constexpr double kCaptionHeight = 14;

struct AboutButton {
    int tag;
    const char* caption; // also the picture's name
};
// The order here is the order on screen, left to right. buildButtons computes its gap for exactly
// three entries, so a fourth needs that formula changed and a case in btnClick. A changed caption
// also needs a picture of the new name.
constexpr AboutButton kButtons[] = {{AboutUsViewController::kCallTag, "电话客服"},
                                    {AboutUsViewController::kFeedbackTag, "意见反馈"},
                                    {AboutUsViewController::kAgreementTag, "用户协议"}};

std::shared_ptr<ui::ImageView> centredImage(double screenWidth, double top, double width, double height,
                                            const char* name) {
    // Rounding down keeps the left edge on a whole point: a picture 123 wide on a 320-point screen
    // gets (320 - 123) / 2 = 98.5, so 98.
    auto image = ui::make<ui::ImageView>(ui::Rect{std::floor((screenWidth - width) / 2), top, width, height});
    image->setImage(ui::Image::named(name));
    return image;
}

} // namespace

void AboutUsViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("关于我们");
    view()->setBackgroundColor(ui::Color::whiteColor());
    navigationItem().setRightBarButtonItem(
        OrangeBarButton::make("常见问题", bindAction(&AboutUsViewController::rightbtnPressed)));

    double width = ui::DeviceProfile::current().screenSize.width;
    auto icon = centredImage(width, kIconTop, kIconSide, kIconSide, "bigicon");
    view()->addSubview(icon);
    auto name = centredImage(width, icon->frame().maxY() + 10, kNameWidth, kNameHeight, "Quorvel");
    view()->addSubview(name);

    auto version = ui::make<ui::Label>(ui::Rect{0, name->frame().maxY() + 10, width, 20});
    version->setTextAlignment(ui::TextAlignment::Center);
    version->setTextColor(ui::Color::lightGray());
    version->setText(std::string("V") + AppBundle::kShortVersionString);
    view()->addSubview(version);

    buildButtons(width, name->frame().maxY() + kButtonsBelowName);
}

void AboutUsViewController::buildButtons(double width, double top) {
    // Three buttons leave four equal gaps, outer margins included. At width 320 the gap is (320 -
    // 180) / 4 = 35 and the left edges are 35, 130 and 225.
    double gap = std::floor((width - 3 * kButtonSide) / 4);
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        double left = gap * static_cast<double>(i + 1) + kButtonSide * static_cast<double>(i);
        auto button =
            ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{left, top, kButtonSide, kButtonSide});
        button->setTag(kButtons[i].tag);
        button->setImage(ui::Image::named(kButtons[i].caption));
        button->addTarget(ui::ControlEvent::TouchUpInside,
                          bindAction(&AboutUsViewController::btnClick, kButtons[i].tag));
        view()->addSubview(button);

        auto caption =
            ui::make<ui::Label>(ui::Rect{left, top + kButtonSide + kCaptionGap, kButtonSide, kCaptionHeight});
        caption->setTextAlignment(ui::TextAlignment::Center);
        caption->setFont(ui::Font::systemFont(14));
        caption->setText(kButtons[i].caption);
        view()->addSubview(caption);
    }
}

void AboutUsViewController::rightbtnPressed() {
    pushHidingTabBar(ui::make<FAQViewController>());
}

void AboutUsViewController::btnClick(int tag) {
    switch (tag) {
    case kCallTag:
        return callService();
    case kFeedbackTag:
        return openFeedback();
    case kAgreementTag: {
        auto agreement = ui::make<DisclaimerViewController>();
        agreement->setTitle("用户协议");
        return pushHidingTabBar(agreement);
    }
    default:
        return;
    }
}

// The system offers the call for a telephone address, again at every tap.
void AboutUsViewController::callService() {
    ui::Application::shared().openURL("tel:" + foundation::Environment::current().settings->serviceTelephone);
}

void AboutUsViewController::openFeedback() {
    // The login screen takes the place of the feedback page for this tap. Nothing here goes on to
    // feedback afterwards, so the customer has to tap again once logged in.
    if (!UserInfo::shared().m_isLogin) return pushHidingTabBar(ui::make<LoginViewController>());
    auto feedback = ui::make<SpitViewController>();
    feedback->setTitle("意见反馈");
    pushHidingTabBar(feedback);
}

void AboutUsViewController::pushHidingTabBar(const std::shared_ptr<ui::ViewController>& screen) {
    // Set before the push, so that the flag is in place when the navigation controller takes the
    // screen. Without a navigation controller nothing opens.
    screen->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
