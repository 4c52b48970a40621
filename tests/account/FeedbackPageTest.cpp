/*
 * Works the feedback page by typing, pasting, composing and submitting, then reads its text view,
 * counter, alerts, toasts and the recorded gateway requests. Two measures meet here: the counter
 * weighs an ASCII character as half and rounds up, while the limit of 300 counts UTF-16 units. The
 * fixture opens the page over the account tab of a logged-in customer, which is where a successful
 * submission returns to.
 */
#include "account/SpitViewController.h"
#include "tests/core/AppFixture.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextView.h"

#include <string>

namespace {

using nlohmann::json;

// Counts pieces, not bytes: repeated("金", 500) is 500 characters but 1500 bytes of UTF-8. A count
// of zero gives an empty string.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

class FeedbackPage : public AppFixture {
protected:
    std::shared_ptr<SpitViewController> page;

    void openFeedback() {
        // The customer is stored before launch so that the app starts with the session in place.
        storeLoggedInCustomer();
        launch();
        driver->selectTab("我的");
        page = ui::make<SpitViewController>();
        page->setTitle("意见反馈");
        page->hidesBottomBarWhenPushed = true;
        driver->frontNavigation()->pushViewController(page, true);
        driver->advance(0); // lays the window out
    }
    std::shared_ptr<ui::View> input() { return page->_feedBackText; }
    std::string text() { return page->_feedBackText->text(); }
    std::string counter() { return page->_charConut->text(); }
    // The measure the limit uses: "金" is 1 unit and "😀" is 2, although they take 3 and 4 bytes in
    // the string itself.
    std::size_t units() { return ui::TextRange::utf16Length(text()); }
    // Each match adds 1. Where several cases share a page, compare with a count taken beforehand,
    // since earlier cases raise the same alert.
    int limitAlerts() {
        int count = 0;
        for (const auto& alert : driver->alerts())
            count += alert.title == "提示" && alert.message == "字符个数不能大于300";
        return count;
    }
};

TEST_F(FeedbackPage, TheCounterCountsASCIIAsHalfAndThePlaceholderFollowsTheText) {
    openFeedback();
    EXPECT_EQ(driver->title(), "意见反馈");
    EXPECT_EQ(counter(), "0/300");
    EXPECT_EQ(page->_placeHolderText->text(), "请输入您的建议");
    EXPECT_TRUE(driver->findByText("微信公众号"));
    EXPECT_TRUE(driver->findByText("QQ交流群"));

    struct Case {
        std::string typed;
        const char* counter;
    };
    // The halves are summed before rounding: "abc" is 1.5 and "a黄" is 0.5 + 1, so both show 2.
    const Case cases[] = {
        {"abcdefghij", "5/300"},            // ten ASCII letters
        {"黄金黄金黄金黄金黄金", "10/300"}, // ten Chinese characters
        {"abc", "2/300"},                   // one and a half, rounded up
        {"a黄", "2/300"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(driver->type(input(), c.typed));
        EXPECT_EQ(counter(), c.counter) << c.typed;
        EXPECT_EQ(page->_placeHolderText->text(), "");
        // Deleting as many units as the text holds empties it, so the next case starts from 0/300
        // and the placeholder's return is tested too.
        ASSERT_TRUE(driver->deleteBackward(input(), static_cast<int>(units())));
        EXPECT_EQ(page->_placeHolderText->text(), "请输入您的建议");
        EXPECT_EQ(counter(), "0/300");
    }
}

TEST_F(FeedbackPage, TextBeyondThreeHundredUnitsIsCutWithOneAlert) {
    openFeedback();
    struct Case {
        const char* name;
        std::string before; // typed first, within the limit
        std::string pasted; // then pasted
        std::string kept;
    };
    // The rows exceed the limit by different routes: 500 units at once, 300 + 1, and 299 + 2 =
    // 301, where keeping 300 would leave half of the emoji's surrogate pair.
    const Case cases[] = {
        {"500 pasted", "", repeated("金", 500), repeated("金", 300)},
        {"one over by typing", repeated("a", 300), "b", repeated("a", 300)},
        // A character of two units is not split: the cut keeps whole characters.
        {"emoji across the limit", repeated("a", 299), "😀", repeated("a", 299)},
    };
    for (const auto& c : cases) {
        // Drops the text kept by the previous case, which would otherwise count towards this one's
        // limit.
        page->_feedBackText->setText("");
        int alertsBefore = limitAlerts();
        if (!c.before.empty()) {
            ASSERT_TRUE(driver->paste(input(), c.before));
        }
        // The limit is inclusive: 300 units pasted first raise no alert.
        EXPECT_EQ(limitAlerts(), alertsBefore) << c.name;
        ASSERT_TRUE(driver->paste(input(), c.pasted));
        EXPECT_EQ(text(), c.kept) << c.name;
        // After a cut the counter reads full whatever was kept: here also for 299 letters, which
        // the half weighting alone would show as 150.
        EXPECT_EQ(counter(), "300/300") << c.name;
        EXPECT_EQ(limitAlerts(), alertsBefore + 1) << c.name;
        ASSERT_TRUE(driver->tapAlertButton("确定"));
    }
}

TEST_F(FeedbackPage, TextBeingComposedIsLeftWholeAndTheLimitHoldsOnceCommitted) {
    openFeedback();
    driver->setInputLanguage("zh-Hans");
    // 297 units leave room for three more: the five composed letters make 302, and the single
    // committed character brings the text down to 298.
    ASSERT_TRUE(driver->paste(input(), repeated("a", 297)));

    // Pinyin letters past the limit while composing: nothing is cut yet.
    ASSERT_TRUE(driver->compose(input(), "zhong"));
    EXPECT_EQ(units(), 302u);
    EXPECT_EQ(limitAlerts(), 0);
    // Committed as one character, the text fits.
    ASSERT_TRUE(driver->commitComposition(input(), "中"));
    EXPECT_EQ(text(), repeated("a", 297) + "中");
    EXPECT_EQ(limitAlerts(), 0);

    // A committed phrase that does not fit is cut to the limit, with one alert.
    ASSERT_TRUE(driver->compose(input(), "huangjin"));
    EXPECT_EQ(limitAlerts(), 0);
    // 298 + 4 = 302 units, so the last two characters go and the first "黄金" stays.
    ASSERT_TRUE(driver->commitComposition(input(), "黄金黄金"));
    EXPECT_EQ(text(), repeated("a", 297) + "中黄金");
    EXPECT_EQ(counter(), "300/300");
    EXPECT_EQ(limitAlerts(), 1);
}

TEST_F(FeedbackPage, TheReturnKeyEndsEditingAndInsertsNothing) {
    openFeedback();
    // Typing puts the view into editing, without which its end could not be observed.
    ASSERT_TRUE(driver->type(input(), "好"));
    ASSERT_TRUE(page->_feedBackText->isEditing());
    driver->pressReturn(input());
    EXPECT_FALSE(page->_feedBackText->isEditing());
    EXPECT_EQ(text(), "好");
}

TEST_F(FeedbackPage, BlankFeedbackIsRefusedWithTheErrorMarkAndNothingIsSent) {
    openFeedback();
    for (const char* blank : {"", "   ", " \n "}) {
        page->_feedBackText->setText(blank);
        // The list of toasts grows over the rounds, so each round checks for exactly one more.
        std::size_t noticesBefore = driver->toasts().size();
        ASSERT_TRUE(driver->tapText("提交")) << driver->lastFailure();
        auto notices = driver->toasts();
        ASSERT_EQ(notices.size(), noticesBefore + 1) << "[" << blank << "]";
        EXPECT_EQ(notices.back().text, "意见反馈不能为空");
        EXPECT_EQ(notices.back().delay, 0.7);
        EXPECT_TRUE(notices.back().onWindow);
        EXPECT_FALSE(driver->findByClass("ErrorMarkView").empty());
        // Moves on by the toast's own delay, after which the mark has to be gone before the next
        // round looks for a new one.
        driver->advance(0.7);
        EXPECT_TRUE(driver->findByClass("ErrorMarkView").empty());
    }
    EXPECT_TRUE(gatewayRequests("customer/feedBack").empty());
}

TEST_F(FeedbackPage, SentFeedbackThanksAndGoesBackARefusalKeepsTheText) {
    openFeedback();
    ASSERT_TRUE(driver->type(input(), "希望增加金价提醒 ok"));

    // The fault serves one request: the second submission below gets 200 without anything being
    // lifted.
    fault({{"path", "customer/feedBack"}, {"respCode", 1041}, {"respMsg", "意见反馈过长"}});
    ASSERT_TRUE(driver->tapText("提交"));
    EXPECT_EQ(toastTexts().back(), "意见反馈过长");
    EXPECT_EQ(driver->topController(), page);
    EXPECT_EQ(text(), "希望增加金价提醒 ok");

    driver->advance(1.0);
    ASSERT_TRUE(driver->tapText("提交"));
    auto sent = gatewayRequests("customer/feedBack");
    // Both submissions reached the gateway; index 1 is the accepted one, and it carries the text
    // that survived the refusal.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["body"], (json{{"feedback", "希望增加金价提醒 ok"}}));
    EXPECT_EQ(sent[1]["respCode"], 200);
    EXPECT_EQ(toastTexts().back(), "意见反馈成功！");
    EXPECT_EQ(driver->topController()->className(), "MineViewController");
}

} // namespace
