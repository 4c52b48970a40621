/*
 * Takes the sell screen through a whole sale in the launched app: loading the fee rate, editing
 * the weight, the screen's own checks, the trade password and the result, then the records and the
 * sale's detail. Edits go through the text field as typing, deleting or pasting, and the fee and
 * income are read back from the labels. Request bodies and the customer record on the gateway side
 * show whether a sale was really sent and booked. The tests share the screen pointer in the
 * fixture, which has to be set before the fee and income helpers are used.
 */
#include "tests/trading/TradingFixture.h"

#include "account/YTForgetDealPWTableViewController.h"
#include "trading/CurrentGoldViewController.h"
#include "trading/SellGoldViewController.h"
#include "trading/YTSellGoldDetailsDViewController.h"

#include "platform/ui/NavigationController.h"

namespace {

// The demo customer sells at 958.6 元/克 with the fee rate 0.005 and the minimum fee 2 元.
class SellGold : public TradingFixture {
protected:
    // Returns null when a step on the way fails, so callers assert the result. It launches the
    // customer itself; a test that must set a fault between launch and screen has to repeat the
    // steps by hand.
    std::shared_ptr<SellGoldViewController> openSellScreen() {
        launchDemoCustomer();
        if (!openHoldings() || !driver->tapText("卖金")) return nullptr;
        return top<SellGoldViewController>();
    }
    std::shared_ptr<ui::TextField> field() {
        return std::dynamic_pointer_cast<ui::TextField>(driver->findByPlaceholder("请输入卖出克重"));
    }
    std::string fee() { return screen->poundageMoney->text(); }
    std::string income() { return screen->_totalPrice->text(); }
    // Types the trade password into the standing password alert and confirms it.
    void enterPassword(const std::string& password) {
        ASSERT_TRUE(driver->typeInAlertField(0, password));
        ASSERT_TRUE(driver->tapAlertButton("确定"));
    }

    // Set by the test itself; fee() and income() dereference it without a check.
    std::shared_ptr<SellGoldViewController> screen;
};

TEST_F(SellGold, TheScreenShowsTheBalanceTheCardAsSentAndTheRateNotes) {
    screen = openSellScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(driver->title(), "卖出黄金");
    EXPECT_TRUE(driver->findByText("实时金价958.6元/克"));
    EXPECT_TRUE(driver->findByText("12.3456"));
    // The gateway sends the card's last four digits and the screen shows them as sent.
    EXPECT_EQ(UserInfo::shared().bank_card, "0123");
    EXPECT_TRUE(driver->findByText("中国工商银行(尾号0123)"));
    const auto rateBodies = sentBodies("customer/getProcedureRate");
    // Asserted, not just expected, because the next line reads element 0.
    ASSERT_EQ(rateBodies.size(), 1u);
    EXPECT_EQ(rateBodies[0], nlohmann::json({{"rateCode", "returnG"}}));
    EXPECT_EQ(screen->rate, "0.005");
    // The note is built from the fetched rate: 0.005 is shown as 0.5%, next to the minimum fee of
    // 2 元.
    EXPECT_EQ(screen->_attentionLabel->text(),
              "卖出须知：\n1.卖出金额=卖出克重*实时金价\n2.手续费=卖出金额*0.5%（手续费不足2元按2元收取）\n3."
              "预计收入=卖出金额-手续费.");
    // Before any edit the labels read "0.00"; once a weight has been typed and deleted again they
    // read "0", as the step table below shows.
    EXPECT_EQ(fee(), "0.00");
    EXPECT_EQ(income(), "0.00");
}

TEST_F(SellGold, FiltersJudgeTypedPastedAndReplacedText) {
    screen = openSellScreen();
    ASSERT_TRUE(screen);
    auto weight = field();
    ASSERT_TRUE(weight);
    // The steps share one field, and each starts from the text the step before it left behind, so
    // their order matters. A refused edit must leave the text and both figures as they were.
    struct Step {
        const char* what;
        std::function<void()> edit;
        const char* text;
        const char* fee;
        const char* income;
    };
    // Typing is judged one character at a time, a paste as a whole. Typing "120" after "0.5"
    // therefore keeps the 1 and the 2 and loses only the final zero, while pasting "34" after
    // "0.512" is refused entirely. For 0.1 g the gross is 95.86 and the fee of 0.4793 is raised to
    // 2, leaving 93.86. For 0.512 g the gross is 490.8, the fee 2.454 goes up to 2.46, and 488.34
    // remains.
    const std::vector<Step> steps = {
        {"a point first", [&] { driver->type(weight, "."); }, "", "0.00", "0.00"},
        {"below the minimum fee", [&] { driver->type(weight, "0.1"); }, "0.1", "2", "93.86"},
        {"above it",
         [&] {
             // Removes the 1 from "0.1", so the 5 lands after "0." and makes "0.5".
             driver->deleteBackward(weight);
             driver->type(weight, "5");
         },
         "0.5", "2.4", "476.9"},
        {"a second point", [&] { driver->type(weight, "."); }, "0.5", "2.4", "476.9"},
        {"a fourth-decimal zero", [&] { driver->type(weight, "120"); }, "0.512", "2.46", "488.34"},
        {"a pasted sign", [&] { driver->paste(weight, "-1"); }, "0.512", "2.46", "488.34"},
        {"a pasted fifth decimal", [&] { driver->paste(weight, "34"); }, "0.512", "2.46", "488.34"},
        {"over a selection",
         [&] {
             // Covers all five characters of "0.512", so the typed 1 becomes the whole text.
             weight->setSelectedRange({0, 5});
             driver->type(weight, "1");
         },
         "1", "4.8", "953.8"},
        {"everything deleted", [&] { driver->deleteBackward(weight); }, "", "0", "0"},
        {"a paste into the empty field", [&] { driver->paste(weight, "2.5"); }, "2.5", "11.99", "2384.51"},
        {"a digit over the point",
         [&] {
             // Selects just the point of "2.5".
             weight->setSelectedRange({1, 1});
             driver->type(weight, "0");
         },
         "205", "12.3456", "?"},
    };
    for (const Step& step : steps) {
        step.edit();
        // "?" marks the last step: its edit has been made by now, and its results are checked
        // after the loop.
        if (std::string(step.income) == "?") break;
        EXPECT_EQ(weight->text(), step.text) << step.what;
        EXPECT_EQ(fee(), step.fee) << step.what;
        EXPECT_EQ(income(), step.income) << step.what;
    }
    // Typing "0" over the point would make 205 g: the balance is put in instead.
    EXPECT_EQ(weight->text(), "12.3456");
    // 12.3456 * 958.6 = 11834.49216 is cut to 11834.49; the fee 59.172... goes up to 59.18, which
    // leaves 11775.31.
    EXPECT_EQ(fee(), "59.18");
    EXPECT_EQ(income(), "11775.31");
}

TEST_F(SellGold, TypingPastTheBalanceShowsTheNoticeForOneSecond) {
    screen = openSellScreen();
    ASSERT_TRUE(screen);
    // Notices shown while the screen was opening are on record too, so the test looks for exactly
    // one more.
    const std::size_t before = viewNotices().size();
    auto weight = field();
    // The 1 is accepted; the 3 would make 13, above the balance, so the whole balance replaces the
    // text.
    driver->type(weight, "13");
    EXPECT_EQ(weight->text(), "12.3456");
    EXPECT_EQ(fee(), "59.18");
    EXPECT_EQ(income(), "11775.31");
    auto notices = viewNotices();
    ASSERT_EQ(notices.size(), before + 1);
    EXPECT_EQ(notices.back().detailText, SellGoldViewController::kOverBalanceNotice);
    EXPECT_TRUE(kits::ProgressHUD::HUDForView(screen->view()));
    // The two advances stand on either side of the one-second mark: still visible at 0.9, gone at
    // 1.1.
    driver->advance(0.9);
    EXPECT_TRUE(kits::ProgressHUD::HUDForView(screen->view()));
    driver->advance(0.2);
    EXPECT_FALSE(kits::ProgressHUD::HUDForView(screen->view()));
    // Read afresh, because the copy in notices was taken while the notice was still showing.
    // hiddenAt is optional and has to be set before it is dereferenced.
    ASSERT_TRUE(viewNotices().back().hiddenAt);
    EXPECT_DOUBLE_EQ(*viewNotices().back().hiddenAt - viewNotices().back().shownAt, 1.0);
}

TEST_F(SellGold, TheScreensOwnChecksComeBeforeTheGate) {
    screen = openSellScreen();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver->tapText("确认卖出"));
    EXPECT_EQ(toastTexts().back(), "请输入卖出克重");
    driver->advance(2);
    driver->type(field(), "0.001"); // 0.95 元 less a fee of 2
    // The difference is 0.95 - 2 = -1.05, but the screen shows no negative income.
    EXPECT_EQ(income(), "0.00");
    driver->advance(2);
    ASSERT_TRUE(driver->tapText("确认卖出"));
    EXPECT_EQ(toastTexts().back(), "预计收入为0元");
    // The password status request opens the gate, so its absence shows that both refusals came
    // from the screen alone.
    EXPECT_TRUE(sentBodies("securitySettings/checkWhetherTradePassword").empty());
}

TEST_F(SellGold, WithoutTheRateTheSaleIsRefused) {
    launchDemoCustomer();
    ASSERT_TRUE(openHoldings());
    // Has to come after the holdings are open and before the tap, because the sell screen asks for
    // the rate when it opens.
    fault({{"path", "customer/getProcedureRate"}, {"drop", true}});
    ASSERT_TRUE(driver->tapText("卖金"));
    screen = top<SellGoldViewController>();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->rate);
    driver->advance(2);
    driver->type(field(), "0.5");
    // Without a rate the figures are still worked out with a fee of 0, so the income equals the
    // gross 958.6 * 0.5 = 479.3. The sale is stopped only at the confirm button.
    EXPECT_EQ(fee(), "0");
    EXPECT_EQ(income(), "479.3");
    driver->advance(2);
    ASSERT_TRUE(driver->tapText("确认卖出"));
    EXPECT_EQ(toastTexts().back(), "当前网络不稳\n未获取到手续费率");
}

// Five wrong passwords in a row: the first leaves 4 tries and leads to the recovery screen, the
// loop uses up three more, and the fifth freezes the password. The visit to the recovery screen
// does not reset the count.
TEST_F(SellGold, AWrongPasswordOffersRecoveryAndTheFifthFreezes) {
    screen = openSellScreen();
    ASSERT_TRUE(screen);
    driver->type(field(), "0.5");
    ASSERT_TRUE(driver->tapText("确认卖出"));
    enterPassword("000000");
    EXPECT_EQ(driver->alerts().back().message, "交易密码错误,还可在输入4次");
    ASSERT_TRUE(driver->tapAlertButton("忘记密码"));
    EXPECT_TRUE(std::dynamic_pointer_cast<YTForgetDealPWTableViewController>(driver->topController()));
    driver->advance(1);
    ASSERT_TRUE(driver->goBack()); // its "取消"
    driver->advance(1);

    for (const char* left : {"3", "2", "1"}) {
        ASSERT_TRUE(driver->tapText("确认卖出")) << driver->lastFailure() << " " << topClass();
        enterPassword("000000");
        EXPECT_EQ(driver->alerts().back().message, std::string("交易密码错误,还可在输入") + left + "次");
        ASSERT_TRUE(driver->tapAlertButton("重新输入"));
        // "重新输入" brings the password alert back. It is cancelled here so that the next round can
        // start from the confirm button again.
        ASSERT_TRUE(driver->frontAlert());
        ASSERT_TRUE(driver->tapAlertButton("取消"));
        driver->advance(1.5); // the channel's toast of the refusal
    }
    ASSERT_TRUE(driver->tapText("确认卖出"));
    enterPassword("000000");
    EXPECT_EQ(toastTexts().back(), "交易密码已冻结，请明日再试或找回交易密码");
    // A frozen password ends in a toast only, with no alert offering another try.
    EXPECT_FALSE(driver->frontAlert());
    driver->advance(2);
    ASSERT_TRUE(driver->tapText("确认卖出")); // frozen: the status check answers 6001
    EXPECT_FALSE(driver->frontAlert());
    EXPECT_TRUE(sentBodies("deal/withdrawDeposit").empty());
    EXPECT_EQ(customerRecord()["balances"]["gold_active"], "12.3456");
}

TEST_F(SellGold, ASaleShowsItsResultThenTheRecordsThenTheRoot) {
    screen = openSellScreen();
    ASSERT_TRUE(screen);
    driver->type(field(), "0.5");
    ASSERT_TRUE(driver->tapText("确认卖出"));
    enterPassword("147258");
    driver->advance(1);

    const auto sales = sentBodies("deal/withdrawDeposit");
    ASSERT_EQ(sales.size(), 1u);
    // "price" carries the income after the fee, 479.3 - 2.4 = 476.9, not the gross amount. All
    // values travel as strings.
    EXPECT_EQ(sales[0], nlohmann::json({{"Goldprice", "958.6"},
                                        {"Gram", "0.5"},
                                        {"price", "476.9"},
                                        {"rateMoney", "2.4"},
                                        {"rate", "0.005"}}));
    auto result = top<YTSellGoldDetailsDViewController>();
    ASSERT_TRUE(result);
    // A sale just made has no id: the result screen draws the figures handed to it, and so no
    // detail request is sent, as checked below.
    EXPECT_TRUE(result->Id.empty());
    EXPECT_EQ(result->status, "1");
    EXPECT_NE(
        labelText(result->stepLabel(0)).find(" 成功卖出 0.5 克黄金,实时金价 958.6 元／克,手续费 2.4 元。"),
        std::string::npos);
    EXPECT_EQ(labelText(result->stepLabel(1)), "所得金额 476.9 元");
    EXPECT_EQ(labelText(result->stepLabel(2)), "预计到账时间 2024-05-02 10:00");
    EXPECT_TRUE(sentBodies("dealDetails/sellGoldDetails").empty());
    // 12.3456 - 0.5 = 11.8456.
    EXPECT_EQ(customerRecord()["balances"]["gold_active"], "11.8456");

    ASSERT_TRUE(driver->tapText("完成"));
    auto records = top<CurrentGoldViewController>();
    ASSERT_TRUE(records);
    // This type makes the back button return to the root, which the stack size of 1 confirms
    // below. Records opened from the holdings screen go back a single level.
    EXPECT_EQ(records->type, "1");
    ASSERT_FALSE(records->m_dataList.empty());
    // The newest entry comes first, so the sale just made is at index 0.
    EXPECT_EQ(records->m_dataList[0]["typeCode"], "HTM");
    EXPECT_TRUE(driver->findByText("-0.5"));
    ASSERT_TRUE(driver->goBack());
    EXPECT_EQ(driver->navigationStack().size(), 1u);
}

TEST_F(SellGold, APastSaleLoadsByIdAndTurnsGreenOnArrival) {
    screen = openSellScreen();
    ASSERT_TRUE(screen);
    driver->type(field(), "0.5");
    ASSERT_TRUE(driver->tapText("确认卖出"));
    enterPassword("147258");
    driver->advance(1);
    ASSERT_TRUE(driver->tapText("完成"));

    struct Visit {
        double advanceSimulator;
        const char* third;
    };
    // The same sale is opened twice, first before its arrival time and then 86400 seconds, one
    // day, later. The time shown stays the same; only the "预计" in front of it goes away.
    for (const Visit& visit :
         {Visit{0, "预计到账时间 2024-05-02 10:00"}, Visit{86400, "到账时间 2024-05-02 10:00"}}) {
        // Moves the simulator's clock, so that the gateway side sees the arrival time pass.
        control("POST", "/control/clock", {{"advance", visit.advanceSimulator}});
        driver->advance(1);
        ASSERT_TRUE(driver->tapText("-0.5"));
        auto detail = top<YTSellGoldDetailsDViewController>();
        ASSERT_TRUE(detail);
        EXPECT_FALSE(detail->Id.empty());
        // The loaded detail shows the amount with two decimals, 476.90, where the result screen
        // right after the sale shows 476.9.
        EXPECT_EQ(labelText(detail->stepLabel(1)), "所得金额 476.90 元");
        EXPECT_EQ(labelText(detail->stepLabel(2)), visit.third);
        // The finish button belongs to the result of a fresh sale, not to a detail opened from the
        // records.
        EXPECT_FALSE(driver->findByText("完成"));
        EXPECT_EQ(sentBodies("dealDetails/sellGoldDetails").back(), nlohmann::json({{"id", detail->Id}}));
        // Returns to the records list, where the next visit taps the same row.
        ASSERT_TRUE(driver->goBack());
    }
}

TEST_F(SellGold, AFailedDetailDrawsNothing) {
    launchDemoCustomer();
    auto detail = ui::make<YTSellGoldDetailsDViewController>();
    // An id makes the screen load its sale, and the gateway does not know this one.
    detail->Id = "S-unknown";
    push(detail);
    driver->advance(1);
    EXPECT_EQ(toastTexts().back(), "交易记录不存在");
    // stepLabel() gives null for a step that has not been drawn.
    EXPECT_FALSE(detail->stepLabel(0));
    EXPECT_FALSE(driver->findByText("完成"));
}

} // namespace
