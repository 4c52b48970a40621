/*
 * Checks the fixed-term purchase form by itself: how typed text, coupon, current gold and fee rate
 * become the six figures on screen, and what the form refuses. The form is pushed directly with a
 * product and a rate chosen by the test, so the sums do not depend on the home screen. Order
 * matters when filling it in: the mode comes first because changing it clears the form, then the
 * amount because a new one drops the coupon, then coupon and current gold. Figures are reckoned at
 * 400 yuan a gram, with the fee taken on the grams left after coupon and current gold.
 */
#include "tests/trading/OlderTradeFixture.h"

#include "account/LoginViewController.h"
#include "trading/CouponModel.h"
#include "trading/CouponViewController.h"
#include "trading/PayWebViewController.h"
#include "trading/YTBankCardNumViewController.h"
#include "trading/YTBuyRegularGoldViewController.h"
#include "trading/YTNetMoneyView.h"

#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace {

using nlohmann::json;
constexpr const char* kFixedTermPurchaseRate = "customer/getProcedureRate";
constexpr const char* kFixedTermPurchaseOrder = "deal/regOrderNoBySn";

class FixedTermPurchase : public OlderTradeFixture {
protected:
    // The form for product T30 pushed as the older home screen pushes it, its fee rate answered `rate`.
    std::shared_ptr<YTBuyRegularGoldViewController> openForm(const std::string& rate) {
        // Registered before the push, because the form requests the rate when it opens.
        fault({{"path", kFixedTermPurchaseRate}, {"body", {{"rate", rate}}}});
        auto form = ui::make<YTBuyRegularGoldViewController>();
        form->productId = "T30";
        form->available = "6749.5";
        push(form);
        return form;
    }
    void chooseAmountMode(const std::shared_ptr<YTBuyRegularGoldViewController>& form) {
        ASSERT_TRUE(driver->tapText("按金额买"));
        settle();
        // Asserts the mode itself, since a tap that changed nothing would leave later amounts to
        // be read as grams.
        ASSERT_TRUE(form->buysByAmount());
    }
    // Does not assert that the switch ends up on: one test uses this helper to see the switch
    // refused.
    void switchCurrentGoldOn(const std::shared_ptr<YTBuyRegularGoldViewController>& form) {
        ASSERT_TRUE(form->currentGoldSwitch);
        ASSERT_TRUE(driver->tap(form->currentGoldSwitch));
        settle();
    }
    static std::string figures(const YTBuyRegularGoldViewController& form) {
        return text(form.buyGramCalculateLabel) + " | " + text(form.couponCalculateLabel) + " | " +
               text(form.currentCalculatelabel) + " | " + text(form.rateCalculateLabel) + " | " +
               text(form.netGramLabel) + " | " + text(form.netMoneyLabel);
    }
};

// Grams bought | coupon | current gold used | fee grams | grams due | money due, at 400 yuan a gram.
TEST_F(FixedTermPurchase, FiguresByWeightAndByAmountWithCouponAndCurrentGold) {
    // The balance of 2.5 g is the cap that the current-gold cases below run into.
    launchHolder({.bankCard = true, .goldActive = "2.5"});
    struct Case {
        const char* name;
        bool byAmount;
        const char* input;
        const char* rate;
        const char* couponGrams; // with its money due, or nothing
        const char* couponDue;
        const char* currentGold; // typed after switching current gold on, or nothing
        const char* shown;       // what the current-gold field shows afterwards
        const char* expected;
    };
    // The fee goes up to the next 0.001 g: 2.5 g at 0.003 is 0.0075, charged as 0.008. Below 0.001
    // g it is dropped, as with 1 g at 0.0005. With 1.25 g of current gold, 8.75 g at 0.002 is
    // 0.0175, charged as 0.018, so 8.768 g or 3507.2 yuan is due. An amount of 0.3 yuan is 0.00075
    // g, too little to count, so all its figures are 0.
    const Case cases[] = {
        {"weight", false, "10", "0.002", nullptr, nullptr, nullptr, nullptr,
         "10 | 0 | 0 | 0.02 | 10.02 | 4008"},
        {"fee waived below 0.001 g", false, "1", "0.0005", nullptr, nullptr, nullptr, nullptr,
         "1 | 0 | 0 | 0 | 1 | 400"},
        {"amount", true, "1000", "0.003", nullptr, nullptr, nullptr, nullptr,
         "2.5 | 0 | 0 | 0.008 | 2.508 | 1003.2"},
        {"amount under 0.001 g", true, "0.3", "0.003", nullptr, nullptr, nullptr, nullptr,
         "0 | 0 | 0 | 0 | 0 | 0"},
        {"coupon", false, "10", "0.002", "1", "3600", nullptr, nullptr,
         "10 | -1 | 0 | 0.018 | 9.018 | 3607.2"},
        {"current gold capped at the balance", false, "10", "0.002", nullptr, nullptr, "3", "2.5",
         "10 | 0 | 2.5 | 0.015 | 7.515 | 3006"},
        {"current gold below the cap", false, "10", "0.002", nullptr, nullptr, "1.25", "1.25",
         "10 | 0 | 1.25 | 0.018 | 8.768 | 3507.2"},
        {"coupon and current gold pay it all", false, "1", "0.002", "0.5", "200", "0.5", "0.5",
         "1 | -0.5 | 0.5 | 0 | 0 | 0"},
        {"zero current gold", true, "400", "0.003", nullptr, nullptr, "0", "0",
         "1 | 0 | 0 | 0.003 | 1.003 | 401.2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = openForm(c.rate);
        // Before typing, because changing the mode empties the amount field.
        if (c.byAmount) chooseAmountMode(form);
        ASSERT_TRUE(driver->type(form->userInputTextField, c.input));
        if (c.couponGrams) {
            // Hands the coupon over directly, without the picker screen. It has to follow the
            // amount, since typing an amount drops the chosen coupon.
            form->selectCouponWithModel(CouponModel::initWithDic(
                {{"id", "C1"}, {"favorableG", c.couponGrams}, {"realValue", c.couponDue}}));
            EXPECT_EQ(text(form->couponShowLabel), std::string("-") + c.couponGrams + "克");
        }
        if (c.currentGold) {
            switchCurrentGoldOn(form);
            ASSERT_TRUE(form->inputMaxUseGoldTextField);
            ASSERT_TRUE(driver->type(form->inputMaxUseGoldTextField, c.currentGold));
            // Differs from the text typed where the cap applies: 3 typed against a balance of 2.5
            // shows 2.5.
            EXPECT_EQ(form->inputMaxUseGoldTextField->text(), c.shown);
        }
        EXPECT_EQ(figures(*form), c.expected);
        // The application stays up for the whole table, so the form is closed and its toasts run
        // out before the next case.
        driver->goBack();
        waitOutToasts();
    }
}

// The grams bought by weight and the current gold used are the texts typed, not their values.
TEST_F(FixedTermPurchase, FiguresShowTheTextsAsTyped) {
    launchHolder({.bankCard = true, .goldActive = "2.5"});
    auto form = openForm("0.002");
    ASSERT_TRUE(driver->type(form->userInputTextField, "1.50"));
    // The sums use the value 1.5: a fee of 0.003 g, and 1.503 g at 400 yuan is 601.2.
    EXPECT_EQ(figures(*form), "1.50 | 0 | 0 | 0.003 | 1.503 | 601.2");
    switchCurrentGoldOn(form);
    EXPECT_EQ(text(form->maxUseGoldLabel), "1.50");
    // An unfinished number has to survive while it is being typed; until more digits follow it
    // counts as zero and leaves the sums alone.
    ASSERT_TRUE(driver->type(form->inputMaxUseGoldTextField, "0."));
    EXPECT_EQ(form->inputMaxUseGoldTextField->text(), "0.");
    EXPECT_EQ(figures(*form), "1.50 | 0 | 0. | 0.003 | 1.503 | 601.2");
}

// A number typed before the fee rate has arrived is reckoned again with the rate when it comes, so the
// order carries the money the gateway computes.
TEST_F(FixedTermPurchase, SumsTypedBeforeTheRateArrivesAreReckonedWithIt) {
    launchHolder({.bankCard = true, .goldActive = "2.5"});
    // Delays the reply without replacing its body, so the simulator's own rate of 0.003 arrives
    // late.
    fault({{"path", kFixedTermPurchaseRate}, {"delayMs", 200}});
    auto form = ui::make<YTBuyRegularGoldViewController>();
    form->productId = "T30";
    form->available = "6749.5";
    form->hidesBottomBarWhenPushed = true;
    // Pushed by hand instead of through openForm, so that nothing waits for the rate between
    // opening the form and typing.
    app->m_TabBarCtr->setSelectedIndex(kAccountTab);
    settle();
    app->m_mineCtr->navigationController()->pushViewController(form, false);
    driver->window()->layoutIfNeeded(); // the rows made, the run loop not turned: the rate is still out
    ASSERT_TRUE(form->userInputTextField->becomeFirstResponder());
    form->userInputTextField->insertText("10"); // while the rate request is still out
    // With no rate yet the fee is 0: 10 g at 400 yuan.
    EXPECT_EQ(figures(*form), "10 | 0 | 0 | 0 | 10 | 4000");
    settle();
    ASSERT_EQ(form->rate, "0.003");
    // 10 g at 0.003 is 0.03 g, so 10.03 g or 4012 yuan is due without the field being touched
    // again.
    EXPECT_EQ(figures(*form), "10 | 0 | 0 | 0.03 | 10.03 | 4012");
    ASSERT_TRUE(driver->tap(form->netMoneyView->nextButton));
    settle();
    ASSERT_EQ(receivedBodies(kFixedTermPurchaseOrder).size(), 1u);
    // The order has to carry the second sum; 4000 would be the one reckoned before the rate came.
    EXPECT_EQ(receivedBodies(kFixedTermPurchaseOrder)[0].value("netMoney", ""), "4012");
    EXPECT_EQ(topClass(), "PayWebViewController");
}

TEST_F(FixedTermPurchase, FiltersJudgeTheResultingTextAndTypingOverASelectionIsNoDeletion) {
    launchHolder({.bankCard = true});
    auto form = openForm("0.002");
    auto field = form->userInputTextField;
    struct Edit {
        const char* name;
        const char* start;
        ui::TextRange range;
        const char* replacement;
        const char* result;
    };
    // A range is a start and a length, so {2, 0} is a caret and {0, 1} a selection. By weight the
    // limits are 1000 g inclusive and three decimals. An edit that would break them is refused
    // whole: pasting 1.2345 leaves the field empty, not at 1.234.
    const Edit edits[] = {
        {"a point into an empty field", "", {0, 0}, ".", ""},
        {"a pasted negative amount", "", {0, 0}, "-5", ""},
        {"a pasted exponent", "", {0, 0}, "1e3", ""},
        {"four decimals pasted into an empty field", "", {0, 0}, "1.2345", ""},
        {"a second point pasted", "2.", {2, 0}, "1.5", "2."},
        {"exactly 1000 g", "100", {3, 0}, "0", "1000"},
        {"above 1000 g", "1000", {4, 0}, "1", "1000"},
        {"a fourth decimal", "1.555", {5, 0}, "5", "1.555"},
        {"typing over a selection", "10.5", {0, 1}, "9", "90.5"},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        field->setText(e.start);
        field->setSelectedRange(e.range);
        field->becomeFirstResponder();
        // Goes through the field's editing path, where the filter runs; the starting text and
        // selection are set beforehand.
        field->insertText(e.replacement);
        EXPECT_EQ(field->text(), e.result);
    }
    // The figures follow the text typed over the selection, not the text with the range removed.
    EXPECT_EQ(text(form->buyGramCalculateLabel), "90.5");
    // 90.5 g at 0.002 is a fee of 0.181 g, and 90.681 g at 400 yuan is 36272.4.
    EXPECT_EQ(text(form->netMoneyLabel), "36272.4");

    chooseAmountMode(form);
    field->becomeFirstResponder();
    // By amount the limits are 100000 yuan inclusive and two decimals, so the .01 added next is
    // one step too far.
    field->insertText("100000");
    field->insertText(".01");
    EXPECT_EQ(field->text(), "100000");
    field->setText("12.3");
    // Both digits are refused together, since 12.345 has three decimals; the single 4 afterwards
    // fits.
    field->insertText("45");
    EXPECT_EQ(field->text(), "12.3") << "a third decimal by amount";
    field->insertText("4");
    EXPECT_EQ(field->text(), "12.34");
}

TEST_F(FixedTermPurchase, SwitchAndCouponNeedAnAmountAndTheUsableMaximumFollowsCouponAndBalance) {
    // A balance above the purchase, so that the purchase sets the usable maximum and not the
    // balance.
    launchHolder({.bankCard = true, .goldActive = "20"});
    auto form = openForm("0.002");
    switchCurrentGoldOn(form);
    EXPECT_FALSE(form->currentGoldSwitch->isOn());
    // Still one row in the section: the refused switch must not unfold the current-gold rows.
    EXPECT_EQ(form->tableView->numberOfRows(2), 1);
    EXPECT_EQ(toastTexts().back(), "请先输入购买克数");
    waitOutToasts();
    ASSERT_TRUE(driver->tapText("优惠券")) << driver->lastFailure();
    EXPECT_EQ(toastTexts().back(), "请先输入购买克数");
    EXPECT_EQ(topClass(), "YTBuyRegularGoldViewController");
    waitOutToasts();

    ASSERT_TRUE(driver->type(form->userInputTextField, "10"));
    switchCurrentGoldOn(form);
    EXPECT_TRUE(form->currentGoldSwitch->isOn());
    EXPECT_EQ(text(form->allCurrentGoldLabel), "共有20活期金可用");
    EXPECT_EQ(text(form->maxUseGoldLabel), "10") << "the purchase, below the balance";
    form->selectCouponWithModel(
        CouponModel::initWithDic({{"id", "C1"}, {"favorableG", "1.5"}, {"realValue", "3400"}}));
    settle();
    EXPECT_EQ(text(form->maxUseGoldLabel), "8.5") << "less the coupon's grams";
    // A new amount drops the coupon and the current gold used; the switch stays on.
    ASSERT_TRUE(driver->type(form->inputMaxUseGoldTextField, "2"));
    // Typing adds to the 10 already in the field, so the new amount is 105, not 5.
    ASSERT_TRUE(driver->type(form->userInputTextField, "5"));
    EXPECT_EQ(text(form->couponShowLabel), "未使用");
    EXPECT_EQ(form->inputMaxUseGoldTextField->text(), "");
    EXPECT_EQ(text(form->currentCalculatelabel), "0");
    EXPECT_TRUE(form->currentGoldSwitch->isOn());
    // The picker's "取消" hands back no coupon: the sums without one.
    form->selectCouponWithModel(CouponModel::emptyCoupon());
    EXPECT_EQ(form->userInputTextField->text(), "105");
    // 105 g plus a fee of 0.21 g is 105.21 g, at 400 yuan. Neither the dropped coupon nor the
    // earlier 2 g of current gold may still count.
    EXPECT_EQ(text(form->netMoneyLabel), "42084");
    // Switching weight and amount clears everything and switches current gold off.
    chooseAmountMode(form);
    EXPECT_FALSE(form->currentGoldSwitch->isOn());
    EXPECT_EQ(form->userInputTextField->text(), "");
    EXPECT_EQ(text(form->netMoneyLabel), "0");
    EXPECT_EQ(text(form->userInputNameLabel), "金额");
    EXPECT_EQ(form->userInputTextField->placeholder.value_or(""), "请输入购买金额");
}

TEST_F(FixedTermPurchase, NextRefusesWithoutAmountRateOrGrams) {
    launchHolder({.bankCard = true});
    struct Case {
        const char* name;
        bool answerRate;
        bool byAmount;
        const char* input;
        const char* toast;
    };
    const Case cases[] = {
        {"no amount", true, false, "", "请输入数值"},
        {"zero", true, false, "0", "请输入数值"},
        {"no fee rate", false, false, "1", "当前网络不稳\n未获取到手续费率"},
        {"less than 0.001 g", true, true, "0.3", "您购买的克重小于0.001克"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The gateway turns the rate request down, so the form stays open without a rate. Its
        // message appears on opening and has to run out before the button is tried.
        if (!c.answerRate) {
            fault({{"path", kFixedTermPurchaseRate}, {"respCode", 9999}, {"respMsg", "暂停服务"}});
        }
        auto form = c.answerRate ? openForm("0.003") : ui::make<YTBuyRegularGoldViewController>();
        if (!c.answerRate) {
            form->productId = "T30";
            push(form);
            EXPECT_EQ(toastTexts().back(), "暂停服务");
            waitOutToasts();
        }
        if (c.byAmount) chooseAmountMode(form);
        if (*c.input) {
            ASSERT_TRUE(driver->type(form->userInputTextField, c.input)) << driver->lastFailure();
        }
        // Counted per case, because the simulator's record grows over the whole test. The number
        // must stay the same: a refused form may not go on to the trade password check.
        const std::size_t gates = receivedBodies("securitySettings/checkWhetherTradePassword").size();
        ASSERT_TRUE(driver->tap(form->netMoneyView->nextButton));
        settle();
        EXPECT_EQ(toastTexts().back(), c.toast);
        EXPECT_EQ(receivedBodies("securitySettings/checkWhetherTradePassword").size(), gates);
        driver->goBack();
        waitOutToasts();
    }
}

} // namespace
