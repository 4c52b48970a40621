/*
 * Builds a small two-tab application whose screens react to taps, typing and pulls with labels,
 * toasts and an alert. Launching creates the window, the tab bar and one navigation stack per tab;
 * the home stack pushes the login screen, which sets a flag on the delegate and pops itself. The
 * account screen reads that flag each time it is about to appear. Toasts go to the key window
 * rather than to a screen, so they need the window to have been made key and they outlast a change
 * of screen.
 */
#include "FixtureApp.h"

#include "platform/kits/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

namespace fixture {

namespace {

// The cast is unchecked, so these screens work only while a FixtureAppDelegate is the
// application's delegate.
std::shared_ptr<FixtureAppDelegate> app() {
    return std::static_pointer_cast<FixtureAppDelegate>(ui::Application::shared().delegate());
}

// Digits only, at most eleven.
class PhoneDigits : public ui::TextFieldDelegate {
public:
    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& text) override {
        // Judges the whole text as it would stand after the edit, not just the new characters, so
        // an edit in the middle and a deletion are handled alike. An edit is taken or refused as a
        // whole: pasting 8000 after 1380013 gives exactly eleven digits and passes, one digit more
        // would refuse the entire paste. An empty result is accepted.
        std::string candidate = range.replace(field.text(), text);
        return candidate.size() <= 11 && candidate.find_first_not_of("0123456789") == std::string::npos;
    }
};

class LoginScreen : public ui::ViewController {
public:
    LoginScreen() {
        setTitle("登录");
        // Set in the constructor so that it already holds when the screen is pushed.
        hidesBottomBarWhenPushed = true;
        edgesForExtendedLayout = ui::EdgeNone;
    }

    void viewDidLoad() override {
        view()->setBackgroundColor(ui::Color::rgb(242, 242, 247));
        m_phone = field(20, "手机号");
        m_phone->keyboardType = ui::KeyboardType::NumberPad;
        m_phone->setDelegate(m_digits);
        m_password = field(70, "密码");
        m_password->secureTextEntry = true;
        auto login = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{20, 130, 335, 44});
        login->setTitle("登录");
        login->setBackgroundColor(ui::Color::rgb(234, 110, 9));
        // Holds the screen weakly: the button belongs to the screen's view, so a strong pointer in
        // its handler would make the screen keep itself alive.
        std::weak_ptr<ui::ViewController> weak = self();
        login->addTarget(ui::ControlEvent::TouchUpInside, [weak] {
            if (auto me = std::static_pointer_cast<LoginScreen>(weak.lock())) me->submit();
        });
        view()->addSubview(login);
    }

    void touchesBegan(const ui::Touch&) override { view()->endEditing(true); }

private:
    std::shared_ptr<ui::TextField> field(double y, const std::string& placeholder) {
        auto f = ui::make<ui::TextField>(ui::Rect{20, y, 335, 40});
        f->placeholder = placeholder;
        f->clearButtonMode = ui::ClearButtonMode::WhileEditing;
        view()->addSubview(f);
        return f;
    }

    // The empty case is tested first, since an empty text also fails the length test and would get
    // the alert instead of the toast. As PhoneDigits stops edits at eleven digits, the alert is
    // for numbers of one to ten digits.
    void submit() {
        view()->endEditing(true);
        if (m_phone->text().empty()) return toast("请输入手机号", 1.0);
        if (m_phone->text().size() != 11) {
            auto alert = ui::make<ui::AlertView>("提示", "手机号格式不正确", nullptr, "确定",
                                                 std::vector<std::string>{});
            alert->show();
            return;
        }
        // Set before the pop, so the flag is already right when another screen appears and reads
        // it.
        app()->loggedIn = true;
        toast("登录成功", 1.5);
        navigationController()->popViewController(true);
    }

    // Kept as a member so that the filter lives as long as the screen, whichever way the field
    // refers to its delegate.
    std::shared_ptr<PhoneDigits> m_digits = std::make_shared<PhoneDigits>();
    std::shared_ptr<ui::TextField> m_phone;
    std::shared_ptr<ui::TextField> m_password;
};

class HomeScreen : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    HomeScreen() { setTitle("首页"); }

    void viewDidLoad() override {
        auto table = ui::make<ui::TableView>(view()->bounds());
        auto header = ui::make<ui::View>(ui::Rect{0, 0, 375, 120});
        auto welcome = ui::make<ui::Label>(ui::Rect{20, 10, 335, 30});
        welcome->setText("欢迎使用金账户");
        header->addSubview(welcome);
        auto go = ui::make<ui::Button>(ui::ButtonType::System, ui::Rect{20, 60, 120, 40});
        go->setTitle("去登录");
        std::weak_ptr<ui::ViewController> weak = self();
        go->addTarget(ui::ControlEvent::TouchUpInside, [weak] {
            if (auto me = weak.lock())
                me->navigationController()->pushViewController(ui::make<LoginScreen>(), true);
        });
        header->addSubview(go);
        table->setTableHeaderView(header);
        auto me = std::static_pointer_cast<HomeScreen>(self());
        table->setDataSource(me);
        table->setDelegate(me);
        // A negative offset means the list is pulled down past its top. Only a release beyond 60
        // points counts: -61 shows the toast, -60 does not.
        table->addListener([](ui::ScrollView& s, ui::ScrollView::Event e) {
            if (e == ui::ScrollView::Event::DidEndDragging && s.contentOffset().y < -60) toast("已刷新", 1.0);
        });
        view()->addSubview(table);
    }

    int numberOfRows(ui::TableView&, int) override { return 30; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& p) override {
        // A reused cell still shows the row it served before, so the text is set on both paths.
        // Rows count from 0 and labels from 1: row 0 reads 第1行.
        auto cell = table.dequeueReusableCell("row");
        if (!cell) cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
        cell->textLabel()->setText("第" + std::to_string(p.row + 1) + "行");
        return cell;
    }
};

class AccountScreen : public ui::ViewController {
public:
    AccountScreen() { setTitle("我的"); }
    void viewDidLoad() override {
        m_state = ui::make<ui::Label>(ui::Rect{20, 100, 335, 30});
        view()->addSubview(m_state);
        auto help = ui::make<ui::WebView>(ui::Rect{0, 140, 375, 200});
        help->loadHTMLString("<h1>帮助中心</h1><p>看不懂？<a href=\"about:blank\">清空本页</a></p>");
        view()->addSubview(help);
    }
    // Runs at each appearance, unlike viewDidLoad, so a login made in the other tab shows up here.
    // It relies on viewDidLoad having created the label.
    void viewWillAppear(bool) override { m_state->setText(app()->loggedIn ? "已登录" : "未登录"); }

private:
    std::shared_ptr<ui::Label> m_state;
};

// Both ends of the time in the background come from the run loop's clock, so they can be
// subtracted from each other.
double now() {
    return foundation::Environment::current().runLoop->now();
}

} // namespace

void toast(const std::string& text, double seconds) {
    auto window = ui::Application::shared().keyWindow();
    // Without a key window the notice is dropped silently.
    if (!window) return;
    // The notice spans the whole window, so it covers the controls beneath it while it stands.
    auto hud = ui::make<kits::ProgressHUD>(window->bounds());
    window->addSubview(hud);
    hud->mode = kits::ProgressHUD::Mode::Text;
    hud->detailsLabelText = text;
    hud->showWhileWaiting(seconds);
}

// The tab contents are complete before the window becomes key and visible. The window and the tab
// bar are kept in members, which lets tests reach them and keeps them alive after this returns.
bool FixtureAppDelegate::didFinishLaunching(ui::Application&, const nlohmann::json&) {
    window = ui::make<ui::Window>(ui::DeviceProfile::current().screenBounds());
    tabs = ui::make<ui::TabBarController>();
    auto home = ui::make<ui::NavigationController>(ui::make<HomeScreen>());
    auto account = ui::make<ui::NavigationController>(ui::make<AccountScreen>());
    home->setTabBarItem(std::make_shared<ui::TabBarItem>("首页", nullptr, 1));
    account->setTabBarItem(std::make_shared<ui::TabBarItem>("我的", nullptr, 2));
    tabs->setViewControllers({home, account});
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    return true;
}

void FixtureAppDelegate::didEnterBackground(ui::Application&) {
    m_backgroundSince = now();
}

void FixtureAppDelegate::didBecomeActive(ui::Application&) {
    // The value -1 stands for not having been in the background, so the first activation after
    // launch greets nobody. Leaving at 10 and returning at 14 gives 4 and a greeting; exactly 3
    // gives none.
    if (m_backgroundSince >= 0 && now() - m_backgroundSince > 3.0) toast("欢迎回来", 1.0);
    // Cleared so that a further activation with no background stay in between does not greet
    // again.
    m_backgroundSince = -1;
}

} // namespace fixture
