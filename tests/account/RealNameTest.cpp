/*
 * Exercises real-name verification, from masking a stored name and number to sending a new pair
 * through the gateway. The fixture seeds a customer and the matching user defaults before launch,
 * so the app starts with the session restored. The screen is then either pushed from the security
 * centre or presented over a trade screen, and the way in decides what follows success. Tests type
 * into the fields by placeholder and compare toasts, logged requests, user defaults and UserInfo.
 */
#include "account/Authentication_ViewController.h"
#include "account/LoginViewController.h"
#include "core/SessionDefaults.h"
#include "tests/account/AccountScreenFixture.h"

namespace {

using nlohmann::json;

constexpr const char* kNameField = "请输入您的姓名";
constexpr const char* kIDField = "请输入身份证号";
// Valid numbers of the GB 11643 check character (remainder 2 takes "X" or "x").
constexpr const char* kIDWithLowerX = "11010519491231002x";
// The first 17 digits give a weighted sum of 154, which leaves 0 on division by 11, and remainder
// 0 calls for check digit 1. The same number ending in 2 is therefore invalid.
constexpr const char* kIDWithDigit = "110101199003070011";

class RealName : public AccountScreenFixture {
protected:
    // A logged-in customer, restored at start-up as the login screen stored the session.
    void launchLoggedIn(const json& extra = json::object()) {
        json seed = {{"phone", "13800138000"}, {"login", true}};
        // Equal keys are overwritten, so a test can change the seeded values as well as add
        // realName. A changed phone would not reach kTelephone, which is written below as a
        // literal.
        seed.update(extra);
        json seeded = control("POST", "/control/customers", seed);
        auto& defaults = driver->userDefaults();
        defaults.setBool(true, SessionDefaults::kIsLogin);
        // The token and user ID come from the gateway's own answer, so the restored session is one
        // it knows.
        defaults.setObject(seeded["token"], SessionDefaults::kToken);
        defaults.setObject(seeded["userid"], SessionDefaults::kUserId);
        defaults.setObject("13800138000", SessionDefaults::kTelephone);
        if (extra.contains("realName")) {
            defaults.setObject(extra["realName"]["name"], SessionDefaults::kCardName);
            defaults.setObject(extra["realName"]["idNumber"], SessionDefaults::kCardNum);
        }
        launch();
    }
    // The security centre's way in: pushed onto the account tab, returning to its root.
    std::shared_ptr<Authentication_ViewController> openFromSecurityCentre() {
        auto navigation = accountTab();
        // The extra screen between the tab root and the verification screen makes a return to the
        // root distinguishable from a pop by one.
        push(navigation, ui::make<StandInScreen>("SecureViewController"));
        auto screen = ui::make<Authentication_ViewController>();
        // With this set, success ends at the tab root instead of going on to the trade password
        // screen.
        screen->setSkipSetDealPasswordStatus(true);
        return push(navigation, screen);
    }
    // A trade screen's way in: presented as the root of a navigation controller of its own.
    std::shared_ptr<ui::ViewController> tradeScreen;
    std::shared_ptr<Authentication_ViewController> presentFromTradeScreen() {
        // Kept in a member so that a test can check that closing the presentation uncovers this
        // same object.
        tradeScreen = push(homeTab(), ui::make<StandInScreen>("YTBuyGoldViewController"));
        auto screen = ui::make<Authentication_ViewController>();
        screen->setDismissBtnShow(true);
        tradeScreen->present(ui::make<ui::NavigationController>(screen), true);
        driver->advance(0);
        return screen;
    }
    // Both fields are filled on each call, empty strings included, so nothing typed for an earlier
    // case remains.
    void submit(const std::string& name, const std::string& idNumber) {
        fill(kNameField, name);
        fill(kIDField, idNumber);
        tapButton("提交");
    }
};

TEST_F(RealName, StoredPairsAreMaskedEvenWhenTheyCannotBeMaskedByTheRule) {
    struct Case {
        const char* stored;
        const char* name;
        const char* idNumber;
    };
    // A masked name is two asterisks and the last character, so an empty name gives the asterisks
    // alone. A masked number keeps the first three and last two characters around 13 asterisks: 3
    // + 13 + 2 = 18. The four-character number shows the asterisks only.
    const Case cases[] = {
        {"王小明", "**明", nullptr},
        {"李雷", "**雷", nullptr},
        {"张", "**张", nullptr},
        {"", "**", nullptr},
        {"11010519491231002X", nullptr, "110*************2X"},
        {"110105491231002", nullptr, "110*************02"}, // 15 digits show as 18 characters
        {"1234", nullptr, "*************"},
    };
    for (const Case& c : cases) {
        if (c.name) {
            EXPECT_EQ(Authentication_ViewController::maskedName(c.stored), c.name);
        }
        if (c.idNumber) {
            EXPECT_EQ(Authentication_ViewController::maskedIDNumber(c.stored), c.idNumber);
        }
    }
}

TEST_F(RealName, LocalChecksRunInOrderAndSendNothing) {
    launchLoggedIn();
    openFromSecurityCentre();
    struct Case {
        const char* name;
        const char* idNumber;
        const char* toast;
    };
    // The rows follow the order of the checks: name, presence of the number, validity. Blanks
    // count as empty. In the first row both fields are empty and the name's toast wins, which
    // shows that the name is looked at first.
    const Case cases[] = {
        {"", "", "姓名不能为空！"},
        {"   ", kIDWithDigit, "姓名不能为空！"},
        {"李雷", "", "身份证号不能为空！"},
        {"李雷", "  ", "身份证号不能为空！"},
        {"李雷", "110101199003070012", "身份证号不合法！"}, // wrong check digit
        {"李雷", "11010119900307001", "身份证号不合法！"},  // 17 characters
        {"李雷", "110101199013070011", "身份证号不合法！"}, // month 13
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.idNumber);
        submit(c.name, c.idNumber);
        EXPECT_EQ(toastTexts().back(), c.toast);
        waitOutToasts();
    }
    EXPECT_TRUE(gatewayRequests("customer/regRealName").empty());
}

TEST_F(RealName, ANineteenthCharacterIsCutWithAToast) {
    launchLoggedIn();
    auto screen = openFromSecurityCentre();
    fill(kIDField, "110101199003070011");
    EXPECT_TRUE(toastTexts().empty());
    // Unlike fill, type adds to the 18 characters already there, so the limit is met by a single
    // further keystroke.
    ASSERT_TRUE(driver->type(screen->_cardNum, "9"));
    EXPECT_EQ(toastTexts().back(), "身份证号不能超过18位");
    EXPECT_EQ(screen->_cardNum->text(), "110101199003070011");
}

TEST_F(RealName, SuccessFromTheSecurityCentreStoresThePairAsTypedAndReturnsToTheTab) {
    launchLoggedIn();
    auto screen = openFromSecurityCentre();
    submit("李雷", kIDWithLowerX);

    EXPECT_EQ(toastTexts().back(), "认证成功！");
    EXPECT_EQ(stackClasses(accountTab()), std::vector<std::string>{"MineViewController"});
    // The local pointer keeps the popped screen alive, so its final state can still be read.
    EXPECT_FALSE(screen->_name->isEnabled());
    EXPECT_FALSE(screen->_cardNum->isEnabled());
    EXPECT_TRUE(screen->_submitBtn->isHidden());
    EXPECT_EQ(stored(SessionDefaults::kCardName), "李雷");
    EXPECT_EQ(stored(SessionDefaults::kCardNum), kIDWithLowerX);
    EXPECT_EQ(UserInfo::shared().m_cardname, "李雷");
    EXPECT_EQ(UserInfo::shared().m_cardid, kIDWithLowerX);
    EXPECT_EQ(gatewayRequests("customer/regRealName").back()["body"],
              (json{{"cardname", "李雷"}, {"cardid", kIDWithLowerX}}));
    EXPECT_EQ(customer("13800138000")["idNumber"], kIDWithLowerX);
}

TEST_F(RealName, SuccessInATradeScreensPresentationGoesOnToSetTheTradePassword) {
    launchLoggedIn();
    auto screen = presentFromTradeScreen();
    auto navigation = screen->navigationController();
    ASSERT_EQ(driver->frontNavigation(), navigation);
    auto cancel = navigation->topViewController()->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->title(), "取消");

    submit("李雷", kIDWithDigit);
    EXPECT_EQ(toastTexts().back(), "认证成功！");
    // The next screen is pushed inside the same presentation, so both classes stand on one stack.
    EXPECT_EQ(stackClasses(navigation),
              (std::vector<std::string>{"Authentication_ViewController", "YTSetDealPasswordViewController"}));
    EXPECT_EQ(driver->frontNavigation(), navigation);
    EXPECT_EQ(UserInfo::shared().m_cardid, kIDWithDigit);
    EXPECT_EQ(navigation->presentingViewController(), app->m_TabBarCtr); // still presented over the tabs
}

TEST_F(RealName, CancelOrARefusalStoresNothing) {
    // Another account holds the number already.
    control("POST", "/control/customers",
            {{"phone", "13900000001"}, {"realName", {{"name", "韩梅梅"}, {"idNumber", kIDWithDigit}}}});
    launchLoggedIn();
    auto screen = presentFromTradeScreen();
    submit("李雷", kIDWithDigit);
    EXPECT_EQ(toastTexts().back(), "该身份证号已被其他账户认证");
    // A refusal leaves the form usable, with the number as typed, so the customer can correct it
    // and submit again.
    EXPECT_TRUE(screen->_name->isEnabled());
    EXPECT_FALSE(screen->_submitBtn->isHidden());
    EXPECT_EQ(screen->_cardNum->text(), kIDWithDigit);
    waitOutToasts();

    ASSERT_TRUE(driver->goBack()); // "取消"
    EXPECT_FALSE(app->m_TabBarCtr->presentedViewController());
    EXPECT_EQ(driver->topController(), tradeScreen);
    // Checked after the cancel, so this covers both the refusal and the dismissal.
    EXPECT_TRUE(stored(SessionDefaults::kCardNum).is_null());
    EXPECT_FALSE(UserInfo::shared().m_cardid.has_value());
}

TEST_F(RealName, AVerifiedCustomerSeesTheMaskedPairReadOnly) {
    launchLoggedIn({{"realName", {{"name", "王小明"}, {"idNumber", "11010519491231002X"}}}});
    auto screen = openFromSecurityCentre();
    EXPECT_EQ(screen->_name->text(), "**明");
    EXPECT_EQ(screen->_cardNum->text(), "110*************2X");
    EXPECT_FALSE(driver->findByText("提交"));
    // The rows take no touches.
    driver->tap(screen->_name);
    EXPECT_FALSE(screen->_name->isEditing());
}

} // namespace
