// Every screen that sends a request, against the simulator answering it in each hostile form of the
// fault plan ("hostile", gateway/README.md). Passing means the application neither crashes nor aborts
// (nor trips a sanitizer in the sanitized build) and the screen can still be left by its back button or
// the tab bar. One row per screen and request: a new screen adds a line to kRows.
#include "tests/core/AppFixture.h"

#include "account/LoginViewController.h"
#include "account/MineViewController.h"
#include "account/SecureViewController.h"
#include "account/SpitViewController.h"
#include "core/LaunchVersionQuery.h"
#include "core/PricePoll.h"
#include "market/GoldPriceAlertViewController.h"
#include "market/ViewController.h"
#include "market/YTFamousreviewViewController.h"
#include "market/YTGoldPriceViewController.h"
#include "market/YTMainViewController.h"
#include "trading/CouponViewController.h"
#include "trading/RegularGoldViewController.h"
#include "trading/SureSellGoldViewController.h"
#include "trading/YTBuyGoldViewController.h"

#include "gateway/control/HostileAnswer.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

namespace {

class AnswerRobustness;

// How a row shows its screen and makes it send the request.
using Open = void (*)(AnswerRobustness&);
enum class Session { LoggedOut, LoggedIn };
enum class Leave { Back, Tab }; // the screen's back button, or (a screen without one) the tab bar

struct Row {
    const char* name; // the screen and its request; also the test's name
    const char* path; // the gateway action (or HTTP path) whose answer turns hostile
    Session session;
    Open open;
    Leave leave;
};

class AnswerRobustness : public AppFixture, public ::testing::WithParamInterface<Row> {
public:
    std::weak_ptr<ui::ViewController> m_pushed;

    // Pushes a new screen of the class on the account tab, as another screen would; the tab bar stays
    // for a row that leaves by it.
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen = ui::make<Screen>()) {
        driver->selectTab("我的");
        screen->hidesBottomBarWhenPushed = GetParam().leave == Leave::Back;
        driver->frontNavigation()->pushViewController(screen, false);
        driver->advance(0);
        m_pushed = screen;
        return screen;
    }
    template <class Screen> static void show(AnswerRobustness& test) { test.push<Screen>(); }
    // The requests of start-up and of the price poll: the application only runs on.
    static void runOn(AnswerRobustness& test) { test.driver->advance(12); }
    static void logIn(AnswerRobustness& test) {
        test.push<LoginViewController>();
        test.driver->type(test.driver->findByPlaceholder("请输入手机号"), "13800138000");
        test.driver->type(test.driver->findByPlaceholder("请输入密码"), "abc123");
        test.driver->tapText("登录");
    }
    static void sendFeedback(AnswerRobustness& test) {
        auto page = test.push<SpitViewController>();
        test.driver->type(page->_feedBackText, "价格刷新有点慢");
        test.driver->tapText("提交");
    }
    static void showCoupons(AnswerRobustness& test) {
        auto coupons = ui::make<CouponViewController>();
        coupons->fromType = 1;
        test.push(coupons);
    }
    static void logOut(AnswerRobustness& test) {
        test.push<SecureViewController>();
        test.driver->tapText("退出登录");
        test.driver->tapAlertButton("确定");
    }

protected:
    // One run of the application with the row's answer in the hostile form; false when the screen
    // could not be left.
    bool runWith(const Row& row, const std::string& form, bool atLaunch) {
        restart();
        control("POST", "/control/reset", {{"fixture", "base"}});
        control("POST", "/control/price", {{"price", "386.50"}});
        if (row.session == Session::LoggedIn) storeLoggedInCustomer();
        const nlohmann::json plan{{"path", row.path}, {"hostile", form}, {"count", 3}};
        if (atLaunch) fault(plan);
        launch();
        driver->advance(1);
        if (!atLaunch) fault(plan);
        row.open(*this);
        driver->advance(3); // answers, toasts and their time on screen
        while (auto alert = driver->frontAlert())
            if (!driver->tapAlertButton(0)) break;
        return leave(row.leave);
    }
    bool leave(Leave how) {
        if (how == Leave::Tab) return driver->selectTab("资讯") && driver->selectTab("我的");
        auto before = driver->topController();
        if (before != m_pushed.lock()) return true; // the screen went back by itself (a sent form)
        if (!driver->goBack()) return false;
        driver->advance(1);
        return driver->topController() != before;
    }
};

bool startsWithSlash(const char* path) {
    return path[0] == '/';
}

TEST_P(AnswerRobustness, EveryHostileFormLeavesTheScreenUsable) {
    const Row& row = GetParam();
    const bool atLaunch = row.open == &AnswerRobustness::runOn || startsWithSlash(row.path);
    for (const std::string& form : gateway::HostileAnswer::forms()) {
        SCOPED_TRACE(form);
        EXPECT_TRUE(runWith(row, form, atLaunch)) << row.name << " could not be left after " << form;
        EXPECT_FALSE(gatewayRequests(row.path).empty()) << row.name << " sent no " << row.path;
    }
}

using S = Session;
using L = Leave;
using T = AnswerRobustness;

// One line a row; clang-format keeps them so.
// clang-format off
const Row kRows[] = {
    {"LaunchVersionQuery", LaunchVersionQuery::kPath, S::LoggedOut, &T::runOn, L::Tab},
    {"PricePoll", PricePoll::kPath, S::LoggedIn, &T::runOn, L::Tab},
    {"YTMainViewController_balances", "customer/getMainPageData", S::LoggedIn, &T::show<YTMainViewController>, L::Tab},
    {"YTMainViewController_strip", "carouselFigure/findCarouselFigure", S::LoggedOut, &T::show<YTMainViewController>, L::Tab},
    {"ViewController_products", "customer/getSolidGoldList", S::LoggedIn, &T::show<ViewController>, L::Tab},
    {"ViewController_balances", "customer/getMainPageData", S::LoggedIn, &T::show<ViewController>, L::Tab},
    {"ViewController_banner", "carouselFigure/findCarouselFigure", S::LoggedIn, &T::show<ViewController>, L::Tab},
    {"YTGoldPriceViewController_chart", "information/goldPriceInformation", S::LoggedOut, &T::show<YTGoldPriceViewController>, L::Tab},
    {"YTGoldPriceViewController_news", "information/goldlInformationList", S::LoggedOut, &T::show<YTGoldPriceViewController>, L::Tab},
    {"YTFamousreviewViewController_news", "information/goldlInformationList", S::LoggedOut, &T::show<YTFamousreviewViewController>, L::Back},
    {"GoldPriceAlertViewController_settings", "customer/getWarningGoldPrice", S::LoggedIn, &T::show<GoldPriceAlertViewController>, L::Back},
    {"MineViewController_balances", "customer/getMainPageData", S::LoggedIn, &T::show<MineViewController>, L::Tab},
    {"MineViewController_signInState", "signIn/whetherSignIn", S::LoggedIn, &T::show<MineViewController>, L::Tab},
    {"LoginViewController_login", "customer/login", S::LoggedOut, &T::logIn, L::Back},
    {"SpitViewController_feedback", "customer/feedBack", S::LoggedIn, &T::sendFeedback, L::Back},
    {"SecureViewController_logout", "person/logout", S::LoggedIn, &T::logOut, L::Tab},
    {"YTBuyGoldViewController_rate", "customer/getProcedureRate", S::LoggedIn, &T::show<YTBuyGoldViewController>, L::Back},
    {"CouponViewController_coupons", "person/couponList", S::LoggedIn, &T::showCoupons, L::Back},
    {"RegularGoldViewController_holdings", "customer/getMySoildGoldList", S::LoggedIn, &T::show<RegularGoldViewController>, L::Back},
    {"SureSellGoldViewController_cards", "customer/getUserPayCardNo", S::LoggedIn, &T::show<SureSellGoldViewController>, L::Back},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Screens, AnswerRobustness, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
