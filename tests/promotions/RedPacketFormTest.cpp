/*
 * Exercises the two red-packet forms from typing to sharing: which keystrokes they accept, how the
 * greeting is cut, which checks stop the button and what is finally sent. The tests reach a form
 * through openForm, type into its fields by the driver and then read the form's members, the
 * toasts, the alerts and the simulator's balances. The lucky form takes a total weight and the
 * ordinary one a weight per packet, which decides the expected numbers throughout.
 */
#include "tests/promotions/PromotionsFixture.h"

#include "promotions/CommonViewController.h"
#include "promotions/LuckViewController.h"
#include "promotions/sendPacketViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

namespace {

class RedPacketFormTest : public PromotionsFixture {
protected:
    // The start page, then the form of `card`, as the customer reaches them.
    std::shared_ptr<RedPacketForm> openForm(const std::string& card) {
        // A failed ASSERT inside openRedPackets returns from that helper only, so the steps below
        // still run. A wrong page at the end shows up as a null result, which the tests assert on.
        openRedPackets();
        EXPECT_TRUE(driver->tapText("我要发红包"));
        driver->advance(1);
        EXPECT_EQ(topClass(), "sendPacketViewController");
        EXPECT_TRUE(driver->tapText(card));
        driver->advance(1);
        return std::dynamic_pointer_cast<RedPacketForm>(driver->topController());
    }
    // Reads whether the button takes taps; its colour is not looked at.
    bool buttonEnabled(const RedPacketForm& form) { return form._sureButton->isUserInteractionEnabled(); }
};

// The start page refreshes the balances; each card opens its form, empty, and "我的红包" the records.
TEST_F(RedPacketFormTest, StartPageRefreshesTheBalanceAndOpensTheForms) {
    launchWithGold("12.345678");
    auto form = openForm("拼手气红包");
    ASSERT_TRUE(form);
    // The balance is cut to four decimals, not rounded: 12.345678 rounded would give 12.3457.
    EXPECT_EQ(UserInfo::shared().m_gold_active.value_or(""), "12.3456");
    EXPECT_EQ(form->title(), "手气红包");
    EXPECT_EQ(form->_weightTextFiled->placeholder, "最多可用克重12.3456");
    EXPECT_FALSE(buttonEnabled(*form)) << "grey until a count and a weight are typed";
    driver->goBack();
    driver->advance(1);
    EXPECT_TRUE(driver->tapText("普通红包"));
    driver->advance(1);
    EXPECT_EQ(topClass(), "CommonViewController");
    driver->goBack();
    driver->advance(1);
    EXPECT_TRUE(driver->tapText("我的红包"));
    driver->advance(1);
    EXPECT_EQ(topClass(), "TransactionViewController");
}

// Keystrokes and pastes are judged on the text they would make.
TEST_F(RedPacketFormTest, FiltersJudgeTheResultingText) {
    launchWithGold("10");
    auto form = openForm("普通红包");
    ASSERT_TRUE(form);
    struct Case {
        const char* name;
        bool count; // the count input, else the weight input
        bool paste; // one paste, else typed key by key
        const char* input;
        const char* expected;
    };
    // Typed input loses just the refused key and goes on: "1.2.3" drops its second point and ends
    // as "1.23". A paste is judged as a whole, so "1.2345" with one decimal too many leaves the
    // field empty. The count is capped rather than refused: "101" turns into "100".
    const Case cases[] = {
        {"count stops at 100", true, false, "101", "100"},
        {"letters refused", true, false, "2a", "2"},
        {"a point refused in the count", true, false, "3.", "3"},
        {"point first refused", false, false, ".5", "5"},
        {"second point refused", false, false, "1.2.3", "1.23"},
        {"fourth decimal refused", false, false, "1.2345", "1.234"},
        {"trailing point kept", false, false, "1.", "1."},
        {"pasted fourth decimal refused", false, true, "1.2345", ""},
        {"pasted sign refused", false, true, "-5", ""},
        {"pasted blank refused", false, true, " 5", ""},
        {"pasted exponent refused", false, true, "1e-3", ""},
    };
    for (const Case& c : cases) {
        auto field = c.count ? form->_countTextFiled : form->_weightTextFiled;
        // Emptied first because typing adds to the text already there, and a case must not start
        // from the previous one's result.
        field->setText("");
        c.paste ? driver->paste(field, c.input) : driver->type(field, c.input);
        EXPECT_EQ(field->text(), c.expected) << c.name;
    }
    // The ordinary total is exactly count x weight.
    form->_countTextFiled->setText("");
    form->_weightTextFiled->setText("");
    driver->type(form->_countTextFiled, "3");
    driver->type(form->_weightTextFiled, "1.5");
    EXPECT_EQ(form->_totalGramStr, "4.5");
    EXPECT_EQ(form->_totalGramShowLabel->text(), "总克重:4.5克");
    EXPECT_TRUE(buttonEnabled(*form));
    // Typed after the 3 that is already in the field, this makes 33 and then 333, which is capped
    // at 100. The total has to follow the capped count, 100 x 1.5 = 150, and is written without
    // trailing zeros.
    driver->type(form->_countTextFiled, "33");
    EXPECT_EQ(form->_countTextFiled->text(), "100") << "333 becomes 100";
    EXPECT_EQ(form->_totalGramStr, "150");
}

// The greeting holds at most 20 UTF-16 units, cut at a character boundary; a pinyin composition may
// run past 20 until it is committed.
TEST_F(RedPacketFormTest, GreetingIsCutAtACharacterBoundary) {
    launchWithGold("10");
    auto form = openForm("拼手气红包");
    ASSERT_TRUE(form);
    auto greeting = form->_messageTextView;
    // These are 19 characters of one UTF-16 unit each, so one unit is left. The emoji below needs
    // two, and cutting at 20 would leave half of it, so it is dropped whole.
    ASSERT_TRUE(driver->type(greeting, "一二三四五六七八九十一二三四五六七八九")) << driver->lastFailure();
    driver->type(greeting, "😀");
    EXPECT_EQ(greeting->text(), "一二三四五六七八九十一二三四五六七八九") << "the emoji would be split";
    EXPECT_EQ(form->_placeHolderLable->text(), "");

    greeting->setText("");
    driver->setInputLanguage("zh-Hans");
    driver->type(greeting, "一二三四五六七八九十一二三四五六七八九");
    driver->compose(greeting, "xin nian kuai le");
    EXPECT_GT(ui::TextRange::utf16Length(greeting->text()), 20u) << "not cut while composing";
    // The committed text would be 19 + 4 = 23 units; the cut to 20 keeps just the first of the
    // four new characters.
    driver->commitComposition(greeting, "新年快乐");
    EXPECT_EQ(greeting->text(), "一二三四五六七八九十一二三四五六七八九新");
    driver->setInputLanguage("en-US");
}

// The checks of the button, in order, with their toasts; the balance and limits are compared exactly.
TEST_F(RedPacketFormTest, ChecksTheBalanceTheLimitAndTheLeastShare) {
    // 2000 g is more than any total below, so the balance check cannot answer in place of the
    // limit and least-share checks.
    launchWithGold("2000");
    struct Case {
        const char* card;
        const char* count;
        const char* weight;
        const char* toast; // "" when the gate runs
    };
    // The limit is exclusive: 1000 is refused and 999.999 passes. The ordinary row types 10 but
    // reaches the limit as 100 x 10 = 1000. For the least share, 0.099 / 100 = 0.00099 falls
    // short, while 0.1 / 100 is exactly 0.001 and passes, which inexact arithmetic could get
    // wrong.
    const Case cases[] = {
        {"拼手气红包", "2", "1000", "总克重应小于1000克"},
        {"拼手气红包", "2", "999.999", ""},
        {"拼手气红包", "100", "0.099", "单个红包克重不低于0.001克"},
        {"拼手气红包", "100", "0.1", ""},
        {"普通红包", "100", "10", "总克重应小于1000克"},
    };
    for (const Case& c : cases) {
        // Each case starts the application again with a new session, so no text, toast or password
        // prompt of the case before is in its way. The session is stored before the launch, and
        // the customer is not seeded again.
        restart();
        storeSession(control("POST", "/control/sessions", {{"phone", kPhone}}), kPhone);
        launch();
        auto form = openForm(c.card);
        ASSERT_TRUE(form);
        driver->type(form->_countTextFiled, c.count);
        driver->type(form->_weightTextFiled, c.weight);
        // Counted after typing and before the tap, so that the difference is what the button
        // itself caused.
        const size_t before = driver->toasts().size();
        driver->tap(form->_sureButton);
        driver->advance(0.5);
        auto toasts = toastTexts();
        if (*c.toast) {
            ASSERT_EQ(toasts.size(), before + 1) << c.weight;
            EXPECT_EQ(toasts.back(), c.toast);
        } else {
            EXPECT_EQ(toasts.size(), before) << c.weight;
            EXPECT_EQ(driver->alerts().back().message.value_or(""), "请输入交易密码") << "the gate asks";
        }
    }
}

// The balance is compared with count x weight, not with the weight typed: 3 x 4 = 12 g is over the
// 10 g held, although 4 g alone would fit.
TEST_F(RedPacketFormTest, MoreThanTheBalanceIsRefusedWithItsToast) {
    launchWithGold("10");
    auto form = openForm("普通红包");
    ASSERT_TRUE(form);
    driver->type(form->_countTextFiled, "3");
    driver->type(form->_weightTextFiled, "4");
    driver->tap(form->_sureButton);
    driver->advance(0.1);
    EXPECT_EQ(toastTexts().back(), "输入的克重大于活期金克数\n请修改");
    EXPECT_EQ(driver->toasts().back().delay.value_or(0), 1.5);
    // Without this the 2 would be added after the 3 and make 32.
    form->_countTextFiled->setText("");
    driver->type(form->_countTextFiled, "2");
    const size_t before = driver->toasts().size();
    driver->tap(form->_sureButton);
    driver->advance(0.5);
    EXPECT_EQ(driver->toasts().size(), before) << "2 x 4 g fits the 10 g balance";
}

// The gate in its password form, the send with the typed entries, the overlay and the WeChat share.
TEST_F(RedPacketFormTest, SubmissionSendsAndSharesToAWeChatFriend) {
    launchWithGold("10");
    auto form = openForm("普通红包");
    ASSERT_TRUE(form);
    driver->type(form->_countTextFiled, "3");
    driver->type(form->_weightTextFiled, "1.5");
    driver->tap(form->_sureButton);
    driver->advance(1);
    ASSERT_TRUE(driver->typeInAlertField(0, kTradePassword));
    ASSERT_TRUE(driver->tapAlertButton("确定"));
    driver->advance(1);
    auto bodies = sentBodies("redEnvelope/sendRedEnvelope");
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["redEnvelopeType"], "1");
    // The weight sent is the total, 3 x 1.5 = 4.5, not the weight of one packet that was typed.
    EXPECT_EQ(bodies[0]["redEnvelopeWeight"], "4.5");
    EXPECT_EQ(bodies[0]["redEnvelopeNum"], "3");
    // No greeting was typed, so the placeholder's text goes out as the remark.
    EXPECT_EQ(bodies[0]["remarks"], "财源滚滚，万事如意！");
    EXPECT_EQ(bodies[0]["userPhone"], kPhone);
    // The sent gold is moved, not spent: 10 - 4.5 = 5.5 stays active and 4.5 is held in
    // gold_freeze until it is claimed or returned.
    EXPECT_EQ(balance(kPhone), "5.5");
    EXPECT_EQ(balance(kPhone, "gold_freeze"), "4.5");
    ASSERT_TRUE(form->_bg_view);

    // The outcome is set before the tap because the share is answered with it. The button is found
    // by its place, the second subview of the overlay's first subview, so reordering the overlay's
    // views breaks this step. The ASSERT leaves only the lambda, not the test.
    auto share = [&](kits::ShareState outcome) {
        kits::ShareKit::shared().setOutcome(outcome, outcome == kits::ShareState::Fail ? "网络错误" : "");
        ASSERT_TRUE(driver->tap(form->_bg_view->subviews()[0]->subviews()[1]));
        driver->advance(1);
    };
    share(kits::ShareState::Success);
    ASSERT_TRUE(driver->tapAlertButton("确定"));
    share(kits::ShareState::Fail);
    const auto& shares = driver->shares();
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].channel, kits::ShareChannel::WeChatSession);
    EXPECT_EQ(shares[0].parameters.text, "财源滚滚，万事如意！");
    EXPECT_NE(shares[0].parameters.url.find("/hongbao.jsp?id="), std::string::npos);
    EXPECT_NE(shares[0].parameters.title.find("普通红包"), std::string::npos);
    // Read from the end because the password prompt is recorded as an alert too: the last is the
    // failed share and the one before it the successful share.
    auto alerts = driver->alerts();
    ASSERT_GE(alerts.size(), 2u);
    EXPECT_EQ(alerts[alerts.size() - 2].title.value_or(""), "分享成功");
    EXPECT_EQ(alerts.back().title.value_or(""), "分享失败");
    EXPECT_EQ(alerts.back().message.value_or(""), "网络错误");

    // The failure alert closes with "OK", the success alert with "确定"; it has to go before the
    // overlay can be tapped.
    ASSERT_TRUE(driver->tapAlertButton("OK"));
    driver->tap(form->_bg_view);
    driver->advance(0.1);
    EXPECT_FALSE(form->_bg_view) << "a tap takes the overlay away";
}

} // namespace
