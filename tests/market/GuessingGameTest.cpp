/*
 * Drives the price guessing game from the news page's link through its web page to the share
 * button. The tests set up login and launch the app, let openGame() tap through to the game, then
 * compare the controller's fields, the web view and the recorded requests, alerts and shares with
 * what is expected. Since the page loads as the screen opens, login state and faults have to be in
 * place before openGame().
 */
#include "market/YTGuessGoldPriceViewController.h"
#include "tests/market/MarketScreens.h"

#include "platform/kits/ProgressHUD.h"
#include "platform/kits/ShareKit.h"

namespace {

using nlohmann::json;
// The request count, the injected fault and the expected address are all built on this one path.
constexpr const char* kGamePath = "/goldGame/intoGameByPhone";

class GuessingGame : public MarketScreens {
protected:
    // Opens the game from the news page's game link.
    std::shared_ptr<YTGuessGoldPriceViewController> openGame() {
        // The link can be tapped only once the news page is in, so the tab switch is settled
        // first; the second settle() lets the game's own load end.
        driver->selectTab("资讯");
        settle();
        // Null also stands for a link that was not found, so callers assert the result before
        // using it.
        if (!app->m_goldpriceCtr->m_web->tapLink("猜金价，赢黄金")) return nullptr;
        settle();
        return top<YTGuessGoldPriceViewController>();
    }
    // Ends in an empty "phone=", to which the expected values append what the screen itself adds.
    std::string gameLink() const { return server->baseURL() + kGamePath + "?phone="; }
};

TEST_F(GuessingGame, TheAddressCarriesTheMobileNumberOnlyWhenLoggedIn) {
    struct Case {
        const char* name;
        bool loggedIn;
        const char* loaded; // after the opener's address
        const char* shows;
    };
    // Logged out the loaded address ends in "?phone=&type=1", logged in in
    // "?phone=13812345678&type=1". The logged-out case has to come first, because restart() keeps
    // the user defaults and a stored login would carry over.
    const Case cases[] = {
        {"logged out", false, "&type=1", "登录后即可参与竞猜。"},
        {"logged in", true, "13812345678&type=1", "138****5678，猜猜明天金价是涨还是跌？"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        if (c.loggedIn) storeLoggedInCustomer("13812345678");
        launch();
        // Taken before the game opens, so that only this case's load is counted.
        std::size_t loads = count(kGamePath);
        auto game = openGame();
        ASSERT_TRUE(game);
        // The field keeps the opener's address unchanged; number and type appear only in the
        // address the web view loads.
        EXPECT_EQ(game->htmlRequest, gameLink());
        EXPECT_EQ(game->_webView->currentURL(), gameLink() + c.loaded);
        ASSERT_EQ(count(kGamePath), loads + 1);
        EXPECT_EQ(driver->title(), "猜金价");
        EXPECT_TRUE(game->hidesBottomBarWhenPushed);
        EXPECT_NE(game->_webView->html().find(c.shows), std::string::npos);
        // The overlay of the load is gone once the page is in.
        EXPECT_TRUE(kits::ProgressHUD::allHUDsForView(game->view()).empty());
    }
}

TEST_F(GuessingGame, AFailedLoadOnlyHidesTheOverlay) {
    launch();
    // Set after launch() and before the game opens, so the load that is dropped is the game's.
    fault({{"path", kGamePath}, {"drop", true}});
    auto game = openGame();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->_webView->title(), ui::WebView::kErrorPageTitle) << "the web view's own error page";
    EXPECT_TRUE(kits::ProgressHUD::allHUDsForView(game->view()).empty());
    EXPECT_TRUE(toastTexts().empty());
    EXPECT_TRUE(driver->alerts().empty());
}

TEST_F(GuessingGame, TheShareInvitesAWeChatFriendWithTheSameLinkAndReportsTheOutcome) {
    storeLoggedInCustomer();
    launch();
    auto game = openGame();
    ASSERT_TRUE(game);

    // WeChat's web authorisation leading to the gateway's game entry, the address all percent-encoded.
    std::string entry = server->gatewayBaseURL() + "/goldGame/intoGame";
    std::string encoded;
    // Only colons and slashes are escaped, so "/goldGame" becomes "%2FgoldGame"; every other
    // character passes through as it is.
    for (char ch : entry)
        encoded += ch == ':' ? std::string("%3A") : ch == '/' ? std::string("%2F") : std::string(1, ch);
    const foundation::Settings defaults = foundation::Settings::defaults();
    const std::string link =
        "https://open.weixin.qq.com/connect/oauth2/authorize?appid=" + defaults.gameShareAppId +
        "&redirect_uri=" + encoded +
        "&response_type=code&scope=snsapi_base&state=" + defaults.gameShareState + "#wechat_redirect";
    // The expected link is built from these same defaults, so comparing links would not notice an
    // empty or shortened value. The lengths do.
    EXPECT_EQ(defaults.gameShareAppId.size(), 18u);
    EXPECT_EQ(defaults.gameShareState.size(), 108u);

    struct Alert {
        std::optional<std::string> title;
        std::optional<std::string> message;
        std::vector<std::string> buttons;
    };
    struct Case {
        kits::ShareState outcome;
        const char* error;
        // Without a value, the outcome must raise no alert at all.
        std::optional<Alert> alert;
    };
    const Case cases[] = {
        {kits::ShareState::Success, "", Alert{"分享成功", std::nullopt, {"确定"}}},
        {kits::ShareState::Fail, "微信未安装", Alert{"分享失败", "微信未安装", {"OK"}}},
        {kits::ShareState::Cancel, "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        kits::ShareKit::shared().setOutcome(c.outcome, c.error);
        // Alerts of earlier cases stay in the driver's list, so each case compares against the
        // length before its tap.
        std::size_t alerts = driver->alerts().size();
        ASSERT_TRUE(driver->tapText("分享"));
        settle();
        const auto& share = driver->shares().back();
        EXPECT_EQ(share.channel, kits::ShareChannel::WeChatSession);
        EXPECT_FALSE(share.withEditor);
        EXPECT_EQ(share.parameters.text, "太棒了！猜黄金价格涨跌，每天最多能获得10毫克黄金！");
        EXPECT_EQ(share.parameters.title, "猜金价 得黄金");
        EXPECT_EQ(share.parameters.url, link);
        ASSERT_EQ(share.parameters.images.size(), 1u);
        EXPECT_NE(share.parameters.images[0].find("icon"), std::string::npos);
        EXPECT_EQ(share.parameters.contentType, kits::ShareContentType::Automatic);

        auto shown = driver->alerts();
        if (!c.alert) {
            EXPECT_EQ(shown.size(), alerts);
            continue;
        }
        ASSERT_EQ(shown.size(), alerts + 1);
        EXPECT_EQ(shown.back().title, c.alert->title);
        EXPECT_EQ(shown.back().message, c.alert->message);
        EXPECT_EQ(shown.back().buttons, c.alert->buttons);
        // Dismisses the alert before the next case taps the share button again.
        ASSERT_TRUE(driver->tapAlertButton(0));
    }
    // One share for each outcome; the cancelled one is recorded too.
    EXPECT_EQ(driver->shares().size(), 3u);
}

} // namespace
