/*
 * Drives the bank card page and the change-card page through the app's driver and compares the
 * texts they show with the session object and the environment's settings. The fixture pushes the
 * card page, and the tests then tap, go back and read labels. Card data goes into UserInfo after
 * launch and before the page opens, because the page takes its texts at that point.
 */
#include "account/YTBankCardViewController.h"
#include "account/YTChangeBankCardViewController.h"
#include "tests/core/AppFixture.h"

#include "platform/foundation/Environment.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

class BankCardPages : public AppFixture {
protected:
    std::shared_ptr<YTBankCardViewController> openCardPage() {
        driver->selectTab("我的");
        auto page = ui::make<YTBankCardViewController>();
        page->hidesBottomBarWhenPushed = true;
        // The push goes to the navigation in front, so the tab has to be selected first.
        driver->frontNavigation()->pushViewController(page, true);
        driver->advance(0); // lays the window out
        return page;
    }
};

TEST_F(BankCardPages, TheCardPageShowsTheBoundCardAsStoredAndSendsNothing) {
    launch();
    UserInfo::shared().bank_name = "中国工商银行";
    // Whatever the gateway gave as the card stands after "尾号" unchanged: the page cuts nothing.
    UserInfo::shared().bank_card = "6222021234567890123";
    // Taken after launch, so requests made while starting do not count.
    std::size_t before = driver->requestLog().size();

    auto page = openCardPage();
    EXPECT_EQ(driver->title(), "银行卡");
    EXPECT_TRUE(driver->findByText("中国工商银行"));
    EXPECT_TRUE(driver->findByText("尾号6222021234567890123"));
    EXPECT_TRUE(driver->findContainingText("Quorvel只支持绑定一张银行卡"));
    EXPECT_EQ(driver->requestLog().size(), before);

    // Changing the session later does not refresh the page: it read the card once.
    UserInfo::shared().bank_card = "1111";
    driver->advance(0);
    EXPECT_EQ(page->cardNumberLabel()->text(), "尾号6222021234567890123");
}

TEST_F(BankCardPages, ChangeThisCardShowsTheServiceRulesAndGoesBackToAnUnchangedCard) {
    launch();
    UserInfo::shared().bank_name = "招商银行";
    UserInfo::shared().bank_card = "6214";
    openCardPage();

    ASSERT_TRUE(driver->tapText("更换此卡"));
    EXPECT_EQ(driver->title(), "更换银行卡");
    const auto& settings = *foundation::Environment::current().settings;
    std::string rules = YTChangeBankCardViewController::changeRulesText();
    EXPECT_TRUE(driver->findByText(rules));
    // The service's number twice and its e-mail address once, from the settings.
    std::string call = "拨打客服电话：" + settings.serviceTelephone + "（工作日 9:00-18:00）";
    // First and last position differ when the sentence occurs at least twice; if it were missing,
    // both would be npos and the check would fail.
    EXPECT_NE(rules.find(call), rules.rfind(call));
    EXPECT_NE(rules.find("官方邮箱" + settings.serviceEmail + "，然后"), std::string::npos);
    // rfind from position 0 can match at the very start alone, so 0 means the text begins with
    // this heading.
    EXPECT_EQ(rules.rfind("换卡提示:\n1.我们坚持同卡进出", 0), 0u);

    ASSERT_TRUE(driver->goBack());
    EXPECT_EQ(driver->title(), "银行卡");
    EXPECT_TRUE(driver->findByText("招商银行"));
    EXPECT_TRUE(driver->findByText("尾号6214"));
}

TEST_F(BankCardPages, WithoutACardThePageShowsNoNumber) {
    launch();
    openCardPage();
    // With no card in the session, the bare prefix is left.
    EXPECT_TRUE(driver->findByText("尾号"));
}

} // namespace
