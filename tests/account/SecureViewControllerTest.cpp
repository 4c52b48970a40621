/*
 * Checks the security centre: which rows its table shows, where they lead and when logout clears
 * the session. The trade password status is handed to the screen directly, while the card and the
 * gesture lock come from the logged-in state, so these have to be set up before
 * openSecurityCentre. The navigation test comes back to the same screen after each row. The logout
 * test injects gateway faults before it lets a request through.
 */
#include "tests/account/AccountFixture.h"

#include "account/Authentication_ViewController.h"
#include "account/SecureViewController.h"

#include "platform/kits/GestureLockStore.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"

#include <optional>

namespace {

using Rows = std::vector<std::vector<std::string>>;

class SecurityCentre : public AccountFixture {
protected:
    std::shared_ptr<SecureViewController> centre;

    // status holds a gateway code: none while no trade password exists, 6102 when one is set, 6001
    // when it is frozen. It is assigned before the push, so the screen already has it when it
    // comes up.
    void openSecurityCentre(std::optional<std::string> status) {
        ASSERT_TRUE(driver->selectTab("我的"));
        centre = ui::make<SecureViewController>();
        centre->DealPWStatus = std::move(status);
        push(centre);
    }
    // The titles the table shows, by section.
    Rows shownRows() {
        Rows rows;
        auto& table = *centre->_tableView;
        for (int section = 0; section < table.numberOfSections(); ++section) {
            rows.emplace_back();
            for (int row = 0; row < table.numberOfRows(section); ++row) {
                auto cell = table.cellForRow({section, row});
                // A cell that is off the screen comes back null; the marker keeps the row count
                // right and stands out in a failed comparison.
                rows.back().push_back(cell ? cell->textLabel()->text() : "<not visible>");
            }
        }
        return rows;
    }
};

TEST_F(SecurityCentre, TheSectionsFollowTheTradePasswordTheCardAndTheLock) {
    const std::vector<std::string> passwords{"登录密码设置", "手势密码设置"};
    const std::vector<std::string> passwordsWithLock{"登录密码设置", "手势密码设置", "修改手势密码"};
    const std::vector<std::string> realName{"实名认证"}, trade{"重置交易密码", "忘记交易密码"},
        card{"银行卡"};
    struct Case {
        const char* name;
        std::optional<std::string> status;
        bool card;
        bool lock;
        Rows rows;
        double tableHeight;
    };
    // The height starts at 260; a lock adds 45 and a card adds 55, so both give 360. The trade
    // password has no part in it: the second row shows no card section, yet its height is 360 as
    // in the last row. A card alone does not bring up its section, which needs a trade password
    // status too.
    const Case cases[] = {
        {"no trade password", std::nullopt, false, false, {passwords, realName}, 260},
        {"no trade password, card and lock", std::nullopt, true, true, {passwordsWithLock, realName}, 360},
        {"set", "6102", false, false, {passwords, realName, trade}, 260},
        {"set, lock", "6102", false, true, {passwordsWithLock, realName, trade}, 305},
        {"set, card", "6102", true, false, {passwords, realName, trade, card}, 315},
        {"frozen, card and lock", "6001", true, true, {passwordsWithLock, realName, trade, card}, 360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The login, card and lock of one row would carry over into the next, so each row starts
        // the app afresh.
        freshStart();
        launchLoggedIn({.bankCard = c.card, .gesture = c.lock ? "1235" : ""});
        // With a stored gesture the app opens behind the lock, and the pattern has to be drawn
        // before the tabs can be used.
        if (c.lock) {
            ASSERT_TRUE(driver->drawPattern("1235"));
        }
        if (c.card) UserInfo::shared().bank_card = "0123"; // as the home tab applies it
        openSecurityCentre(c.status);
        EXPECT_EQ(driver->title(), "安全中心");
        EXPECT_EQ(shownRows(), c.rows);
        EXPECT_EQ(centre->_tableView->frame().height(), c.tableHeight);
        // The logout button keeps a distance of 25 below the table, so a table of 305 puts it at
        // 330.
        EXPECT_EQ(centre->_quitBtn->frame(), ui::Rect(15, c.tableHeight + 25, 345, 40));
        EXPECT_EQ(centre->_sw->isOn(), c.lock);
        auto switchCell = centre->_tableView->cellForRow({0, 1});
        // This row carries the switch, so it has no arrow, unlike the real-name row.
        EXPECT_EQ(switchCell->accessoryType, ui::TableViewCellAccessoryType::None);
        EXPECT_EQ(centre->_tableView->cellForRow({1, 0})->accessoryType,
                  ui::TableViewCellAccessoryType::DisclosureIndicator);
    }
}

TEST_F(SecurityCentre, EachRowOpensItsScreenAndAFrozenPasswordOpensNone) {
    struct Case {
        const char* row;
        const char* opens; // pushed, or presented in a navigation controller of its own
        bool presented;
    };
    const Case cases[] = {
        {"登录密码设置", "ChangePwdViewController", false},
        {"实名认证", "Authentication_ViewController", false},
        {"重置交易密码", "YTResetDealPWViewController", false},
        {"忘记交易密码", "YTForgetDealPWTableViewController", true},
        {"银行卡", "YTBankCardViewController", false},
    };
    launchLoggedIn({.bankCard = true});
    // The card and the status 6102 are both needed here; without them some of the rows to be
    // tapped would not exist.
    UserInfo::shared().bank_card = "0123";
    openSecurityCentre("6102");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_TRUE(driver->tapText(c.row));
        EXPECT_EQ(topClass(), c.opens);
        if (c.presented) {
            EXPECT_TRUE(app->m_TabBarCtr->presentedViewController());
            // A presented screen is closed from the tab bar controller, a pushed one by popping to
            // the centre. Either way the centre must be in front again before the next row is
            // tapped.
            app->m_TabBarCtr->dismiss(false);
        } else {
            EXPECT_TRUE(driver->topController()->hidesBottomBarWhenPushed);
            driver->frontNavigation()->popToViewController(centre, false);
        }
        settle();
        EXPECT_EQ(driver->topController(), centre);
    }
    auto realName = ui::make<Authentication_ViewController>();
    ASSERT_TRUE(driver->tapText("实名认证"));
    auto opened = std::dynamic_pointer_cast<Authentication_ViewController>(driver->topController());
    ASSERT_TRUE(opened);
    // Verification opened from here must end here, without leading on to the trade password, and
    // as a pushed screen it needs no cancel button.
    EXPECT_TRUE(opened->skipSetDealPasswordStatus);
    EXPECT_FALSE(opened->DismissBtnShow);

    driver->frontNavigation()->popToRootViewController(false);
    openSecurityCentre("6001");
    // The rows of a frozen password still show and take taps, but the tap ends in a toast.
    for (const char* row : {"重置交易密码", "忘记交易密码"}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(driver->tapText(row));
        EXPECT_EQ(toastTexts().back(), "交易密码冻结中");
        EXPECT_EQ(driver->topController(), centre);
        EXPECT_FALSE(app->m_TabBarCtr->presentedViewController());
        driver->advance(1.0);
    }
}

TEST_F(SecurityCentre, LogoutEndsTheSessionOnlyOnceTheGatewayHasAcceptedIt) {
    nlohmann::json customer = launchLoggedIn({.bankCard = true, .gesture = "1235"});
    ASSERT_TRUE(driver->drawPattern("1235"));
    // These values give the checks after logout something to see cleared.
    UserInfo::shared().bank_card = "0123";
    UserInfo::shared().bank_name = "中国工商银行";
    UserInfo::shared().gold_all = "17.3456";
    openSecurityCentre("6102");

    // "取消" keeps everything and sends nothing.
    ASSERT_TRUE(driver->tapText("退出登录"));
    auto confirm = driver->alerts().back();
    EXPECT_EQ(confirm.title, "温馨提示");
    EXPECT_EQ(confirm.message, "确定退出当前用户吗？");
    EXPECT_EQ(confirm.buttons, (std::vector<std::string>{"确定", "取消"}));
    ASSERT_TRUE(driver->tapAlertButton("取消"));
    EXPECT_TRUE(gatewayRequests("person/logout").empty());

    // A refusal or a failure leaves the session.
    for (nlohmann::json plan : {nlohmann::json{{"respCode", 9999}, {"respMsg", "系统繁忙，请稍后再试"}},
                                nlohmann::json{{"drop", true}}}) {
        SCOPED_TRACE(plan.dump());
        plan["path"] = "person/logout";
        fault(plan);
        ASSERT_TRUE(driver->tapText("退出登录"));
        ASSERT_TRUE(driver->tapAlertButton("确定"));
        EXPECT_TRUE(UserInfo::shared().m_isLogin);
        EXPECT_TRUE(driver->userDefaults().boolForKey("isLogin"));
        EXPECT_EQ(UserInfo::shared().m_cardid, kIdNumber);
        EXPECT_EQ(driver->topController(), centre);
        driver->advance(1.0);
    }

    ASSERT_TRUE(driver->tapText("退出登录"));
    ASSERT_TRUE(driver->tapAlertButton("确定"));
    // The refused, the dropped and the accepted request make three; cancelling added none.
    EXPECT_EQ(gatewayRequests("person/logout").size(), 3u);
    EXPECT_EQ(gatewayRequests("person/logout").back()["respCode"], 200);
    auto& info = UserInfo::shared();
    EXPECT_FALSE(info.m_isLogin);
    // The optional has to be empty, not hold an empty string, because the trade password gate
    // takes an empty ID number as verified.
    EXPECT_FALSE(info.m_cardid);
    EXPECT_FALSE(info.m_cardname);
    EXPECT_FALSE(info.bank_card);
    EXPECT_FALSE(info.bank_name);
    EXPECT_EQ(info.gold_all, "");
    // The phone number outlives the session in memory and in the defaults, whereas the gesture
    // pattern goes with it.
    EXPECT_EQ(info.m_phone, kPhone);
    auto& defaults = driver->userDefaults();
    EXPECT_FALSE(defaults.boolForKey("isLogin"));
    EXPECT_FALSE(defaults.stringForKey("CardNum"));
    EXPECT_FALSE(kits::GestureLockStore::savedPattern());
    EXPECT_EQ(defaults.stringForKey("Telephone"), std::string(kPhone));
    EXPECT_EQ(topClass(), "MineViewController");
    // The gateway ended the session too.
    EXPECT_EQ(customerRecord()["sessions"][0]["state"], "ended");
    (void)customer;
}

} // namespace
