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
#include "delivery/AddressModel.h"
#include "delivery/AddressViewController.h"
#include "delivery/GetGoldDetailModel.h"
#include "delivery/GetGoldDetialViewController.h"
#include "delivery/GetGoldViewController.h"
#include "delivery/OrderDetailViewController.h"
#include "delivery/OrderViewController.h"
#include "delivery/StoreGoldViewController.h"
#include "delivery/StoreGoldViewControllerForGetGold.h"
#include "delivery/YTExtractGoldDetialViewController.h"
#include "market/GoldPriceAlertViewController.h"
#include "market/ViewController.h"
#include "market/YTFamousreviewViewController.h"
#include "market/YTGoldPriceViewController.h"
#include "market/YTMainViewController.h"
#include "promotions/DetailViewController.h"
#include "promotions/InviteFriendsViewController.h"
#include "promotions/InviteRecordViewController.h"
#include "promotions/RedPacketForm.h"
#include "promotions/RedPacketViewController.h"
#include "promotions/RedPacketsViewController.h"
#include "promotions/TransactionViewController.h"
#include "promotions/sendPacketViewController.h"
#include "trading/BuyGoldViewController.h"
#include "trading/BuyRegularGoldViewController.h"
#include "trading/CouponViewController.h"
#include "trading/CurrentGoldViewController.h"
#include "trading/RegularGoldViewController.h"
#include "trading/SellGoldViewController.h"
#include "trading/SureSellGoldViewController.h"
#include "trading/TotalRevenueViewController.h"
#include "trading/YTBuyGoldViewController.h"
#include "trading/YTBuyRegularGoldViewController.h"
#include "trading/YTSellGoldDetailsDViewController.h"

#include "gateway/control/HostileAnswer.h"

#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"

namespace {

// Declared ahead because Open takes a reference to the fixture, while the fixture is itself
// parameterised by Row, which holds an Open.
class AnswerRobustness;

// How a row shows its screen and makes it send the request.
using Open = void (*)(AnswerRobustness&);
// Holder: a verified customer with a trade password, a bound card and 12.5 g of current gold, whom
// every trade and delivery form lets through to its request.
enum class Session { LoggedOut, LoggedIn, Holder };
// The choice also matters while opening: push hides the tab bar for a Back row and keeps it for a
// Tab row, which could not be left otherwise.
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
    // Shared by the customer storeHolder creates and the alert enterTradePassword fills in; the
    // two must agree for the gate to let a trade through.
    static constexpr const char* kTradePassword = "147258";
    // The screen that leave() tries to get out of. It is weak so that the test does not keep a
    // popped screen alive; once the screen is gone, lock() gives null and leave() sees that the
    // top screen is another one. Rows that use runOn never set it, which is why they leave by the
    // tab bar.
    std::weak_ptr<ui::ViewController> m_pushed;

    // Pushes a new screen of the class on the account tab, as another screen would; the tab bar stays
    // for a row that leaves by it.
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen = ui::make<Screen>()) {
        driver->selectTab("我的");
        // Must be set before the push, since the navigation controller reads it when the screen
        // goes on the stack.
        screen->hidesBottomBarWhenPushed = GetParam().leave == Leave::Back;
        driver->frontNavigation()->pushViewController(screen, false);
        driver->advance(0);
        m_pushed = screen;
        return screen;
    }
    // Has the signature of Open, so a row can name the screen as a template argument. A screen
    // that needs fields filled in before it appears has an opener of its own, which builds it
    // first and hands it to push.
    template <class Screen> static void show(AnswerRobustness& test) { test.push<Screen>(); }
    // The requests of start-up and of the price poll: the application only runs on.
    static void runOn(AnswerRobustness& test) { test.driver->advance(12); }
    // The openers mostly ignore whether a tap or some typing worked. A step that failed shows up
    // later, when the test finds that the row's request was never sent.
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
        // Set before the push, because it selects the request: 1 loads person/couponList, and 2,
        // in showCouponsToPay, loads person/couponListByPay.
        coupons->fromType = 1;
        test.push(coupons);
    }
    // The button only raises a confirmation; the logout request follows the alert's button. The
    // row leaves by the tab bar, as a successful logout may take the screen away.
    static void logOut(AnswerRobustness& test) {
        test.push<SecureViewController>();
        test.driver->tapText("退出登录");
        test.driver->tapAlertButton("确定");
    }

    // A screen reached by taps rather than pushed: it is the one whose back button the row tries.
    void reached(std::string_view screen) {
        auto top = driver->topController();
        EXPECT_EQ(top ? top->className() : "<none>", screen);
        m_pushed = top;
    }
    // Types the trade password into the gate's alert, if the gate got that far.
    void enterTradePassword() {
        // The gate sends requests of its own before it asks for the password, so it is given a
        // second. A hostile answer to one of them can leave no alert, or one without a text field,
        // and neither counts as a failure here: the confirm button is tapped only after the typing
        // worked, and runWith closes whatever alert remains.
        driver->advance(1);
        if (driver->frontAlert() && driver->typeInAlertField(0, kTradePassword))
            driver->tapAlertButton("确定");
    }

    // --- Delivery ---
    static void showProduct(AnswerRobustness& test) {
        auto detail = ui::make<GetGoldDetialViewController>();
        // The product to load has to be known before the screen appears and sends its request.
        detail->gId = "1";
        test.push(detail);
    }
    // The order page of two 5 g bars to an address, sent through the trade-password gate.
    static void orderDelivery(AnswerRobustness& test) {
        auto page = ui::make<YTExtractGoldDetialViewController>();
        // The model is filled in directly, so no product request has to succeed first. Two bars of
        // 5 g make 10 g, within the holder's 12.5 g.
        page->goldDetailModel = GetGoldDetailModel::initWithDic({{"id", "1"},
                                                                 {"name", "Quorvel 金条 5克"},
                                                                 {"weight", "5"},
                                                                 {"labour", "10"},
                                                                 {"carriage", "20"},
                                                                 {"insureance", "1.5"},
                                                                 {"valuationType", 2}});
        page->productNum = "2";
        test.push(page);
        // Called after the push, the way an address list reports a choice to a page already on
        // screen. The zero advance lets the page take it in before the next button is tapped.
        page->selectAddressWithModel(AddressModel::initWithDic({{"id", "7"},
                                                                {"name", "王小明"},
                                                                {"phone", "13800138000"},
                                                                {"address", "北京朝阳区建国路88号"}}));
        test.driver->advance(0);
        test.driver->tapText("下一步");
        test.enterTradePassword();
    }
    static void showDeliveryOrder(AnswerRobustness& test) {
        auto detail = ui::make<OrderDetailViewController>();
        // As with the product, the id goes in before the push because the page loads its order by
        // it.
        detail->oId = "1";
        test.push(detail);
    }

    // --- Red packets and invitations ---
    static void showOffers(AnswerRobustness& test) {
        // The screen opens on the received packets, whose request has a row of its own; the offers
        // are requested only once their tab is tapped.
        test.push<RedPacketViewController>();
        test.driver->tapText("优惠券");
    }
    static void showReceivedPackets(AnswerRobustness& test) {
        // This screen opens on the sent packets, so the received ones need the tap.
        test.push<TransactionViewController>();
        test.driver->tapText("收到的红包");
    }
    static void showPacketDetail(AnswerRobustness& test) {
        auto detail = ui::make<DetailViewController>();
        detail->detailId = "1";
        test.push(detail);
    }
    // An ordinary red packet of 3 x 1.5 g, from the send page through the gate.
    static void sendPacket(AnswerRobustness& test) {
        test.push<sendPacketViewController>();
        test.driver->tapText("普通红包");
        // The form opens as a new screen, and the second lets it arrive before topController is
        // read.
        test.driver->advance(1);
        auto form = std::dynamic_pointer_cast<RedPacketForm>(test.driver->topController());
        // A void function may return this expression because GoogleTest's failure macro yields
        // void. Stopping here avoids using a null form.
        if (!form) return ADD_FAILURE() << "the red-packet form did not open";
        // From here on the form, not the send page below it, is the screen to be left. Its 3 x 1.5
        // g = 4.5 g stay within the holder's balance.
        test.m_pushed = form;
        test.driver->type(form->_countTextFiled, "3");
        test.driver->type(form->_weightTextFiled, "1.5");
        test.driver->tap(form->_sureButton);
        test.enterTradePassword();
    }
    static void showInvitation(AnswerRobustness& test) {
        auto invitation = ui::make<InviteFriendsViewController>();
        // Set before the push like the ids above, so the screen already has it when it asks for
        // the invitation.
        invitation->m_type = "1";
        test.push(invitation);
    }

    // --- Holdings, records and selling ---
    // The holdings, as the home tab's balance header opens them with the main-page data it holds.
    static void showHoldings(AnswerRobustness& test) {
        test.driver->selectTab("首页");
        test.driver->advance(0);
        test.driver->tapText("我的黄金(克)");
        // Gives the new screen time to arrive, since reached() looks at whatever is on top at that
        // moment.
        test.driver->advance(1);
        test.reached("MygoldsViewController");
    }
    // Goes on from the holdings, so reached() runs twice and the second call replaces m_pushed:
    // the back button tried is the sale screen's, not that of the holdings.
    static void showSale(AnswerRobustness& test) {
        showHoldings(test);
        test.driver->tapText("卖金");
        test.driver->advance(1);
        test.reached("SellGoldViewController");
    }
    static void sell(AnswerRobustness& test) {
        showSale(test);
        // Half a gram of the 12.5 g held, so the amount does not stop the form before the gate.
        // The sell request comes after the password.
        test.driver->type(test.driver->findByPlaceholder("请输入卖出克重"), "0.5");
        test.driver->tapText("确认卖出");
        test.enterTradePassword();
    }
    static void showSaleDetail(AnswerRobustness& test) {
        auto detail = ui::make<YTSellGoldDetailsDViewController>();
        detail->Id = "S-1";
        test.push(detail);
    }

    // --- The older trading screens ---
    // 1.5 g of current gold on the older buy screen, posted as the long order body.
    static void buyOnOlderScreen(AnswerRobustness& test) {
        // Keeps the pushed screen, because its field and button are reached through its members
        // rather than by text. No trade password is typed on this path.
        auto screen = test.push<BuyGoldViewController>();
        test.driver->type(screen->gtextfield, "1.5");
        test.driver->tap(screen->nextBtn);
    }
    static void showCouponsToPay(AnswerRobustness& test) {
        auto coupons = ui::make<CouponViewController>();
        coupons->fromType = 2;
        test.push(coupons);
    }

protected:
    // One run of the application with the row's answer in the hostile form; false when the screen
    // could not be left.
    bool runWith(const Row& row, const std::string& form, bool atLaunch) {
        // Each form gets a fresh application and a gateway reset to the base data, so that nothing
        // a previous hostile answer left behind affects this run. The order matters: the reset
        // comes before the customer is stored, because it would wipe a customer created earlier,
        // and the session is stored before launch, because the application reads it on starting.
        restart();
        control("POST", "/control/reset", {{"fixture", "base"}});
        control("POST", "/control/price", {{"price", "386.50"}});
        if (row.session == Session::LoggedIn) storeLoggedInCustomer();
        if (row.session == Session::Holder) storeHolder();
        // Three hostile answers rather than one, so that a screen which asks again, or two screens
        // sharing the request, still meet the bad form.
        const nlohmann::json plan{{"path", row.path}, {"hostile", form}, {"count", 3}};
        if (atLaunch) fault(plan);
        launch();
        // Start-up may ask for the same path, as with customer/getMainPageData. Letting it finish
        // before the fault is set keeps those requests from using up the three hostile answers
        // meant for the row's screen.
        driver->advance(1);
        if (!atLaunch) fault(plan);
        row.open(*this);
        driver->advance(3); // answers, toasts and their time on screen
        // Several alerts may be queued, and one left open would cover the back button. The break
        // ends the loop when an alert has no button to tap, which would otherwise repeat forever.
        while (auto alert = driver->frontAlert())
            if (!driver->tapAlertButton(0)) break;
        return leave(row.leave);
    }
    void storeHolder() {
        // The customer has to exist at the gateway as well as on the device: the gateway issues
        // the token and user id, and the defaults below carry them to the application.
        const nlohmann::json seed{
            {"phone", "13800138000"},
            {"login", true},
            {"realName", {{"name", "王小明"}, {"idNumber", "11010519491231002X"}}},
            {"tradePassword", kTradePassword},
            {"balances", {{"gold_active", "12.5"}}},
            {"bankCard", {{"number", "6222021234567890123"}, {"bankName", "中国工商银行"}}}};
        const nlohmann::json customer = control("POST", "/control/customers", seed);
        auto& defaults = driver->userDefaults();
        defaults.setBool(true, "isLogin");
        defaults.setObject(customer.value("token", ""), "token");
        defaults.setObject(customer.value("userid", ""), "userid");
        defaults.setObject("13800138000", "Telephone");
        // Despite their names, CardName and CardNum hold the real name and the identity number,
        // not the bank card. Both repeat the seed above and must change together with it.
        defaults.setObject("王小明", "CardName");
        defaults.setObject("11010519491231002X", "CardNum");
        defaults.synchronize();
    }
    bool leave(Leave how) {
        // Two tabs are selected so that at least one is a real switch, whichever tab the row ended
        // on.
        if (how == Leave::Tab) return driver->selectTab("资讯") && driver->selectTab("我的");
        auto before = driver->topController();
        if (before != m_pushed.lock()) return true; // the screen went back by itself (a sent form)
        // A screen that offers no way back fails the row at once. Otherwise the second lets the
        // transition end, and the top screen must have changed. Holding the old screen in before
        // also means that no new screen can take its address and pass for it.
        if (!driver->goBack()) return false;
        driver->advance(1);
        return driver->topController() != before;
    }
};

// Tells a whole HTTP path from a gateway action such as customer/login. The path must not be null;
// an empty one is allowed, since its first character is then the terminator.
bool startsWithSlash(const char* path) {
    return path[0] == '/';
}

// Runs the application once per hostile form for each row. The expectations are not fatal, so one
// form that fails does not hide the results of the others.
TEST_P(AnswerRobustness, EveryHostileFormLeavesTheScreenUsable) {
    const Row& row = GetParam();
    // Requests made during start-up would be over before a fault set after launch could touch
    // them. That holds for the rows that merely run on and for paths with a leading slash; a row
    // such as the login, which opens its own screen, gets its fault later.
    const bool atLaunch = row.open == &AnswerRobustness::runOn || startsWithSlash(row.path);
    for (const std::string& form : gateway::HostileAnswer::forms()) {
        // Failures raised inside an opener, such as a wrong screen in reached(), name the form as
        // well.
        SCOPED_TRACE(form);
        EXPECT_TRUE(runWith(row, form, atLaunch)) << row.name << " could not be left after " << form;
        // Without this a row could pass having tested nothing, for instance when a renamed button
        // kept its request from being sent.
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
    {"GetGoldViewController_products", GetGoldViewController::kPath, S::LoggedIn, &T::show<GetGoldViewController>, L::Tab},
    {"GetGoldDetialViewController_product", GetGoldDetialViewController::kPath, S::LoggedIn, &T::showProduct, L::Back},
    {"YTExtractGoldDetialViewController_hasTradePassword", "securitySettings/checkWhetherTradePassword", S::Holder, &T::orderDelivery, L::Back},
    {"YTExtractGoldDetialViewController_tradePassword", "securitySettings/checkTradePassword", S::Holder, &T::orderDelivery, L::Back},
    {"YTExtractGoldDetialViewController_order", "deal/regOrderNoBySn", S::Holder, &T::orderDelivery, L::Back},
    {"StoreGoldViewControllerForGetGold_stores", StoreGoldViewControllerForGetGold::kStoresPath, S::LoggedIn, &T::show<StoreGoldViewControllerForGetGold>, L::Back},
    {"StoreGoldViewControllerForGetGold_cities", StoreGoldViewControllerForGetGold::kCitiesPath, S::LoggedIn, &T::show<StoreGoldViewControllerForGetGold>, L::Back},
    {"StoreGoldViewController_stores", StoreGoldViewControllerForGetGold::kStoresPath, S::LoggedIn, &T::show<StoreGoldViewController>, L::Back},
    {"AddressViewController_addresses", AddressViewController::kPath, S::LoggedIn, &T::show<AddressViewController>, L::Back},
    {"OrderViewController_orders", OrderViewController::kPath, S::LoggedIn, &T::show<OrderViewController>, L::Back},
    {"OrderDetailViewController_order", OrderDetailViewController::kPath, S::LoggedIn, &T::showDeliveryOrder, L::Back},
    {"RedPacketViewController_received", "redEnvelope/findMyGetRedEnvelope", S::LoggedIn, &T::show<RedPacketViewController>, L::Back},
    {"RedPacketViewController_offers", "customer/getRedPacketList", S::LoggedIn, &T::showOffers, L::Back},
    {"RedPacketsViewController_offers", "customer/getRedPacketList", S::LoggedIn, &T::show<RedPacketsViewController>, L::Back},
    {"TransactionViewController_received", "redEnvelope/findMyGetRedEnvelope", S::LoggedIn, &T::showReceivedPackets, L::Back},
    {"TransactionViewController_sent", "redEnvelope/findMySendRedEnvelope", S::LoggedIn, &T::show<TransactionViewController>, L::Back},
    {"DetailViewController_packet", "redEnvelope/findMySendRedEnvelopeDetail", S::LoggedIn, &T::showPacketDetail, L::Back},
    {"sendPacketViewController_balances", "customer/getMainPageData", S::Holder, &T::show<sendPacketViewController>, L::Back},
    {"CommonViewController_send", "redEnvelope/sendRedEnvelope", S::Holder, &T::sendPacket, L::Back},
    {"InviteFriendsViewController_invitation", "person/invateFriend", S::LoggedIn, &T::showInvitation, L::Back},
    {"InviteRecordViewController_records", "person/invateFriendList", S::LoggedIn, &T::show<InviteRecordViewController>, L::Back},
    {"MygoldsViewController_holdings", "customer/getMainPageData", S::Holder, &T::showHoldings, L::Back},
    {"SellGoldViewController_rate", SellGoldViewController::kRatePath, S::Holder, &T::showSale, L::Back},
    {"SellGoldViewController_sell", SellGoldViewController::kSellPath, S::Holder, &T::sell, L::Back},
    {"TotalRevenueViewController_profits", TotalRevenueViewController::kPath, S::Holder, &T::show<TotalRevenueViewController>, L::Back},
    {"CurrentGoldViewController_records", CurrentGoldViewController::kPath, S::Holder, &T::show<CurrentGoldViewController>, L::Back},
    {"YTSellGoldDetailsDViewController_sale", YTSellGoldDetailsDViewController::kPath, S::Holder, &T::showSaleDetail, L::Back},
    {"BuyGoldViewController_rate", "customer/getProcedureRate", S::Holder, &T::show<BuyGoldViewController>, L::Back},
    {"BuyGoldViewController_order", "customer/regOrderNoBySn", S::Holder, &T::buyOnOlderScreen, L::Back},
    {"BuyRegularGoldViewController_rate", "customer/getProcedureRate", S::Holder, &T::show<BuyRegularGoldViewController>, L::Back},
    {"YTBuyRegularGoldViewController_rate", "customer/getProcedureRate", S::Holder, &T::show<YTBuyRegularGoldViewController>, L::Back},
    {"CouponViewController_couponsToPay", "person/couponListByPay", S::Holder, &T::showCouponsToPay, L::Back},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Screens, AnswerRobustness, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // GoogleTest needs these names to be unique, so rows for one screen
                             // differ in their ending, as ViewController_products and
                             // ViewController_banner do.
                             return std::string(info.param.name);
                         });

} // namespace
