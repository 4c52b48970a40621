/*
 * Checks alert views from showing to closing: typed text, button indexes, the order of several
 * alerts, the history and the place relative to the keyboard. Alerts are shown over a window in a
 * manual environment and answered by a tap at a point or by tapButton(), and a recording delegate
 * keeps what it was told. The standing alerts and the history are static and shared by all tests,
 * so each test that leaves some behind must clear them.
 */
#include "Fixtures.h"

#include "platform/ui/AlertView.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

// A delegate that logs clicks as "tag:index", for example "10001:1", and keeps the text of the
// alert's first field.
class AlertOwner : public AlertViewDelegate {
public:
    std::vector<std::string> clicks;
    std::string typed;
    // An optional extra step, run after the click is logged, by which a test can act from inside
    // the callback, such as opening another alert.
    std::function<void(AlertView&, int)> onClick;
    void alertViewClickedButton(AlertView& alert, int index) override {
        clicks.push_back(std::to_string(alert.tag()) + ":" + std::to_string(index));
        // An alert without a text field gives null here, and typed then keeps its earlier value.
        if (auto field = alert.textFieldAtIndex(0)) typed = field->text();
        if (onClick) onClick(alert, index);
    }
};

struct AlertStage {
    uitest::ManualEnvironment env;
    std::shared_ptr<ViewController> screen = make<ViewController>();
    std::shared_ptr<Window> window = uitest::showInWindow(screen);
    std::shared_ptr<AlertOwner> owner = std::make_shared<AlertOwner>();
    // Standing alerts, history and the shared application outlive this stage and would show up in
    // the next test. The destructor body runs before the members go, so the environment still
    // exists during the clean-up.
    ~AlertStage() {
        AlertView::dismissAll();
        AlertView::clearHistory();
        Application::shared().reset();
    }
};

} // namespace

TEST(AlertView, ASecureFieldReturnsWhatWasTypedWhenConfirmed) {
    AlertStage s;
    auto alert =
        make<AlertView>(std::nullopt, "请输入交易密码", s.owner, "取消", std::vector<std::string>{"确定"});
    alert->setAlertViewStyle(AlertViewStyle::SecureTextInput);
    alert->textFieldAtIndex(0)->placeholder = "输入交易密码";
    alert->setTag(10001);
    alert->show();
    auto field = alert->textFieldAtIndex(0);
    EXPECT_TRUE(field->isFirstResponder()) << "the keyboard comes up for the field";
    for (const char* key : {"1", "2", "3", "4", "5", "6"})
        field->insertText(key);
    // One dot for each key typed; the real text reaches the delegate as "123456" further down.
    EXPECT_EQ(field->displayedText(), "●●●●●●");
    // The button has to have its final frame before its position is converted, or the tap would
    // land elsewhere. The null target gives window coordinates, and {5, 5} is a point just inside
    // the button.
    s.window->layoutIfNeeded();
    auto confirm = alert->buttonAtIndex(1);
    uitest::tap(*s.window, confirm->convertPointTo({5, 5}, nullptr));
    EXPECT_EQ(s.owner->clicks, (std::vector<std::string>{"10001:1"}));
    EXPECT_EQ(s.owner->typed, "123456");
    EXPECT_FALSE(alert->isVisible());
    EXPECT_FALSE(alert->window());
    EXPECT_FALSE(s.window->keyboard().isVisible());
}

TEST(AlertView, SeveralStandAtOnceAndAHandlerMayOpenANewOne) {
    AlertStage s;
    auto update = make<AlertView>("更新", "当前版本不可用,请下载最新版本!", s.owner, std::nullopt,
                                  std::vector<std::string>{"到APP Store更新"});
    update->setTag(10001);
    auto wrong = make<AlertView>(std::nullopt, "交易密码错误", s.owner, "重新输入",
                                 std::vector<std::string>{"忘记密码"});
    wrong->setTag(10001);
    update->show();
    wrong->show();
    EXPECT_EQ(AlertView::visibleAlerts(), (std::vector<std::shared_ptr<AlertView>>{update, wrong}));
    EXPECT_EQ(wrong->cancelButtonIndex(), 0);
    // No cancel title was given, so there is no cancel index and the single other button takes
    // index 0.
    EXPECT_EQ(update->cancelButtonIndex(), -1);
    std::shared_ptr<AlertView> again;
    s.owner->onClick = [&](AlertView& alert, int index) {
        // Compares the object and not its tag, since both alerts carry tag 10001.
        if (&alert == wrong.get() && index == 0) {
            again = make<AlertView>(std::nullopt, "请输入交易密码", s.owner, "取消",
                                    std::vector<std::string>{"确定"});
            again->show();
        }
    };
    wrong->tapButton(0);
    // The answered alert has left the list and the one opened by its handler stands last, behind
    // which the untouched update alert remains.
    EXPECT_EQ(AlertView::visibleAlerts(), (std::vector<std::shared_ptr<AlertView>>{update, again}));
    EXPECT_EQ(s.window->subviews().back(), again) << "the new one is in front";
    auto history = AlertView::history();
    // The history follows the order of showing and keeps closed alerts: 0 is the update, 1 the
    // wrong password, 2 the one opened by the handler.
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[1].clickedButton, 0);
    EXPECT_EQ(history[0].buttons, (std::vector<std::string>{"到APP Store更新"}));
}

TEST(AlertView, AnAlertWithoutDelegateStillClosesOnATap) {
    AlertStage s;
    auto alert = make<AlertView>("分享成功", std::nullopt, nullptr, "确定", std::vector<std::string>{});
    alert->show();
    alert = nullptr; // the standing alert keeps itself alive
    ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
    AlertView::visibleAlerts()[0]->tapButton(0);
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

// As a phone moves it: on every phone an alert with a text field stands wholly above the keyboard
// while the keyboard is up, and goes back to the middle when it goes; an alert without a field stays
// in the middle, keyboard or not.
TEST(AlertView, AnAlertWithATextFieldStandsAboveTheKeyboard) {
    for (const std::string& name : DeviceProfile::names()) {
        SCOPED_TRACE(name);
        uitest::ManualEnvironment env;
        // Set before the window is made, so that the sizes measured below belong to this phone.
        DeviceProfile::setCurrent(*DeviceProfile::named(name));
        auto screen = make<ViewController>();
        auto window = uitest::showInWindow(screen);
        // Gives a view's bounds in window coordinates, so views at different depths can be
        // compared with the keyboard's frame.
        auto inWindow = [](const std::shared_ptr<View>& view) {
            return view->convertRectTo(view->bounds(), nullptr);
        };

        auto password =
            make<AlertView>("提示", "请输入交易密码", nullptr, "取消", std::vector<std::string>{"确定"});
        password->setAlertViewStyle(AlertViewStyle::SecureTextInput);
        password->show();
        window->layoutIfNeeded();
        ASSERT_TRUE(window->keyboard().isVisible());
        const double keyboardTop = window->keyboard().frame().minY();
        // The box is reached as the parent of the first button.
        Rect box = inWindow(password->buttonAtIndex(0)->superview());
        for (int i = 0; i < 2; ++i)
            EXPECT_LE(inWindow(password->buttonAtIndex(i)).maxY(), keyboardTop) << i;
        // Moving up for the keyboard must not push the box into the status bar.
        EXPECT_GE(box.minY(), DeviceProfile::current().statusBarHeight);

        // Sends the keyboard away while the alert still stands, so the return to the middle is
        // seen on the same alert.
        password->textFieldAtIndex(0)->resignFirstResponder();
        window->layoutIfNeeded();
        EXPECT_FALSE(window->keyboard().isVisible());
        EXPECT_DOUBLE_EQ(inWindow(password->buttonAtIndex(0)->superview()).midY(), window->bounds().midY());
        password->dismiss(0, false);

        // This time the keyboard belongs to a field on the screen behind, so it is up while the
        // alert has no field of its own.
        auto field = make<TextField>(Rect{20, 100, 200, 30});
        screen->view()->addSubview(field);
        field->becomeFirstResponder();
        auto notice = make<AlertView>("提示", "分享成功", nullptr, "确定", std::vector<std::string>{});
        notice->show();
        window->layoutIfNeeded();
        ASSERT_TRUE(window->keyboard().isVisible());
        EXPECT_DOUBLE_EQ(inWindow(notice->buttonAtIndex(0)->superview()).midY(), window->bounds().midY());

        // Done at the end of each pass, so the next phone starts with no alerts, no history and a
        // fresh application.
        AlertView::dismissAll();
        AlertView::clearHistory();
        Application::shared().reset();
    }
}
