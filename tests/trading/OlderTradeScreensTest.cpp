/*
 * Drives the older buying forms, the coupon page and the fixed-term lists through the test driver,
 * checking both what they show and what they send. An order test launches a holder, opens a form
 * with a prepared fee rate, types into its fields, reads the labels, then submits and inspects the
 * body the gateway received. The figures rest on a gold price of 400 yuan a gram, except in the
 * test that launches with 958.6. The pages of samples are checked for layout and navigation,
 * without an order body.
 */
#include "tests/trading/OlderTradeFixture.h"

#include "account/MyAccountViewController.h"
#include "core/UntitlyFile.h"
#include "trading/BuyGoldViewController.h"
#include "trading/BuyRegularGoldViewController.h"
#include "trading/CouponModel.h"
#include "trading/DaoqiViewController.h"
#include "trading/DingqiViewController.h"
#include "trading/NewCouponViewController.h"
#include "trading/YTBuyCurrentGoldViewController.h"
#include "trading/YTPurchaseOrderViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace {

using nlohmann::json;
constexpr const char* kOlderTradeScreensRate = "customer/getProcedureRate";
constexpr const char* kLongOrder = "customer/regOrderNoBySn";

// Holds the steps the order tests share, so that each test states its own figures: pushWithRate
// opens a form, submitLongOrder sends its order and hands back the body, and expectLongBody
// compares that body in full.
class OlderTradeScreens : public OlderTradeFixture {
protected:
    // Works for both older forms, and returns the screen with its own type so that a test can
    // reach its fields directly.
    template <class Screen>
    std::shared_ptr<Screen> pushWithRate(std::shared_ptr<Screen> screen, const char* rate) {
        // The answer is prepared before the push because the screen asks for its rate as it opens;
        // prepared afterwards, it would come too late for that request.
        fault({{"path", kOlderTradeScreensRate}, {"body", {{"rate", rate}}}});
        push(screen);
        return screen;
    }
    // The older fixed-term form for product T30 (6749.5 g on sale), its fee rate answered 0.003.
    std::shared_ptr<BuyRegularGoldViewController> pushOlderFixedTermForm() {
        auto form = ui::make<BuyRegularGoldViewController>();
        form->m_productId = "T30";
        // At 400 yuan a gram this stock is worth far more than a million yuan, so the million
        // limit (2500 g) is the tighter one until a test lowers this value.
        form->m_CanSaleNum = "6749.5";
        return pushWithRate(form, "0.003");
    }
    // Taps "下一步" and returns the long order body the simulator received for it.
    // `accepted`: the simulator, which recomputes the order, takes it (every figure agrees).
    json submitLongOrder(const std::shared_ptr<ui::Button>& next, bool accepted = true) {
        // One test may send several orders, so the count before the tap is what singles out the
        // new one.
        const std::size_t before = receivedBodies(kLongOrder).size();
        EXPECT_TRUE(driver->tap(next));
        settle();
        auto requests = gatewayRequests(kLongOrder);
        // No order, or more than one, gives a null body. Looking up a field with value() throws on
        // null, so a caller cannot pass by comparing nothing.
        if (requests.size() != before + 1) return json();
        // When `accepted` is false the answer's code is not examined, and the body of a refused
        // order is still returned.
        if (accepted) {
            EXPECT_EQ(requests.back().value("respCode", 0), 200) << requests.back().dump();
        }
        return requests.back().value("body", json());
    }
    // Compares in both directions: each expected field must be present with its value, and the
    // body may hold no field beyond them. A missing field reads as null and so differs from its
    // expected text.
    void expectLongBody(const json& body, const json& expected) {
        json all = expected;
        all["identitytype"] = "1";
        // The user id and device token come from the running session, so the comparison has to
        // follow the launch and login of the holder.
        all["identityid"] = UserInfo::shared().m_userid;
        all["terminaltype"] = "0";
        all["terminalid"] = UserInfo::shared().m_deviceToken;
        all["userip"] = UntitlyFile::deviceIPAdress();
        // The marker that ends a payment when the payment page meets it in an address.
        all["fcallbackurl"] = "END_URL_FLAG";
        all["isUserProductZk"] = "";
        all["takeType"] = "";
        all["addressId"] = "";
        all["amount"] = "1";
        for (const auto& [key, value] : all.items())
            EXPECT_EQ(body.value(key, json()), value) << key;
        for (const auto& [key, value] : body.items())
            EXPECT_TRUE(all.contains(key)) << "unexpected " << key;
    }
};

// Walks one form through the rounding of the fee, the limits on the amount and the use of current
// gold, then submits what is left in the fields. The steps build on each other, so the values set
// in between matter to those that follow.
TEST_F(OlderTradeScreens, OlderFixedTermFormComputesInDecimalsAndPostsTheLongBody) {
    launchHolder({.bankCard = true, .goldActive = "2.5"});
    auto form = pushOlderFixedTermForm();
    // A fee below a fen is a fen while the rate is positive.
    ASSERT_TRUE(driver->type(form->gtextfield, "0.001"));
    // 0.001 g at 400 yuan is 0.4 yuan; 0.003 of that is 0.0012, which becomes a fee of 0.01 and a
    // total of 0.41.
    EXPECT_EQ(text(form->m_priceLabel), "0.4");
    EXPECT_EQ(text(form->CounterFee), "0.01");
    EXPECT_EQ(text(form->allPrice), "总金额：0.41元");
    // A zero typed as the last allowed decimal changes nothing; above what is on sale the field is capped.
    form->gtextfield->setText("1.55");
    // Typing adds to the text already there, so this key would make "1.550".
    ASSERT_TRUE(driver->type(form->gtextfield, "0"));
    EXPECT_EQ(form->gtextfield->text(), "1.55");
    form->gtextfield->setText("6749");
    ASSERT_TRUE(driver->type(form->gtextfield, "9"));
    // The key would make 67499 g, over both the stock and the million. 1000000 / 400 = 2500 g is
    // the smaller bound, so its value and its message win.
    EXPECT_EQ(form->gtextfield->text(), "2500");
    EXPECT_EQ(toastTexts().back(), "一次最多可购买100万元");
    waitOutToasts();
    // Puts the stock below the million limit, so that the other bound and its message can be seen.
    form->m_CanSaleNum = "1.5";
    form->gtextfield->setText("");
    ASSERT_TRUE(driver->type(form->gtextfield, "2"));
    EXPECT_EQ(form->gtextfield->text(), "1.500");
    EXPECT_EQ(toastTexts().back(), "您已超过当前可售额度");
    waitOutToasts();
    // Without the stock restored, the 2 g typed next would be capped at 1.5 again.
    form->m_CanSaleNum = "6749.5";

    form->gtextfield->setText("");
    ASSERT_TRUE(driver->type(form->gtextfield, "2"));
    // 2 g cost 800 yuan and the fee is 800 * 0.003 = 2.40.
    EXPECT_EQ(text(form->allPrice), "总金额：802.40元");
    // Current gold is bounded by the grams bought; all of them leave nothing to pay.
    ASSERT_TRUE(driver->type(form->currenttextfield, "3"));
    // 3 g exceeds both the 2.5 g held and the 2 g being bought; the field takes the smaller of the
    // two.
    EXPECT_EQ(form->currenttextfield->text(), "2");
    EXPECT_EQ(text(form->allPrice), "总金额：0元");
    // 1.5 g of the 2 g bought.
    form->currenttextfield->setText("");
    ASSERT_TRUE(driver->type(form->currenttextfield, "1.5"));
    // Current gold covers 1.5 g, so 0.5 g remains to be paid: 200 yuan, with a fee of 0.6 on that
    // remainder and not on the full 800.
    EXPECT_EQ(text(form->m_priceLabel), "200");
    EXPECT_EQ(text(form->CounterFee), "0.6");
    EXPECT_EQ(form->totalPrice, "200.60");

    json body = submitLongOrder(form->nextBtn);
    // Both price fields keep the full 800 yuan for 2 g, and the fee rate goes out as the gateway
    // gave it. Only `money` reflects the current gold used, as 200.60.
    expectLongBody(body, {{"buyType", "2"},
                          {"goldPrice", kPrice},
                          {"originalPrice", "800"},
                          {"currentPrice", "800"},
                          {"goldNum", "2"},
                          {"activeGoldNum", "1.5"},
                          {"money", "200.60"},
                          {"couponId", ""},
                          {"productId", "T30"},
                          {"sxfRate", "0.003"},
                          {"productname", "Quorvel--定期金 "},
                          {"productdesc", "Quorvel--定期金 "}});
}

TEST_F(OlderTradeScreens, OlderFixedTermFormByMoneyWithACoupon) {
    launchHolder({.bankCard = true});
    auto form = pushOlderFixedTermForm();
    ASSERT_TRUE(driver->tapText("按金额买"));
    settle();
    EXPECT_EQ(text(form->priceLabel), "应付克重");
    // Below the price of 0.001 g the field becomes that price rounded up to the fen, silently.
    ASSERT_TRUE(driver->type(form->gtextfield, "0.1"));
    // 0.001 g * 400 = 0.4 yuan, the least amount that buys any gold at three decimals.
    EXPECT_EQ(form->gtextfield->text(), "0.4");
    form->gtextfield->setText("");
    ASSERT_TRUE(driver->type(form->gtextfield, "1000"));
    EXPECT_EQ(text(form->m_priceLabel), "2.5");
    EXPECT_EQ(text(form->CounterFee), "3");
    // The discount brings 1000 yuan down to 950, which is 2.375 g at 400, or 0.125 g less than
    // before. The fee follows the reduced price: 950 * 0.003 = 2.85, so 952.85 is due.
    form->selectCouponWithModel(CouponModel::initWithDic({{"id", "C9"},
                                                          {"couponType", "3"},
                                                          {"cost", "0.95"},
                                                          {"realValue", "950"},
                                                          {"favorableG", "0.125"}}));
    EXPECT_EQ(text(form->couponNumlabel), "9.5折");
    EXPECT_EQ(text(form->m_priceLabel), "2.375");
    EXPECT_EQ(text(form->allPrice), "总金额：952.85元");
    // The coupon is made up here, so the simulator refuses the order; the body is what counts.
    json body = submitLongOrder(form->nextBtn, false);
    // The order still states the amount and grams before the discount, 1000 yuan and 2.5 g; the
    // coupon shows in `money` and `couponId`.
    EXPECT_EQ(body.value("originalPrice", ""), "1000");
    EXPECT_EQ(body.value("goldNum", ""), "2.5");
    EXPECT_EQ(body.value("money", ""), "952.85");
    EXPECT_EQ(body.value("couponId", ""), "C9");
    // With no current gold used this form sends "0", whereas the older current-gold form sends an
    // empty text.
    EXPECT_EQ(body.value("activeGoldNum", ""), "0");
}

// Backspacing empties the amount key by key on both older forms: a deletion is taken without the limits
// of typing, although "0.9" yuan buys less than 0.001 g at 958.6.
TEST_F(OlderTradeScreens, OlderFormsEmptyTheAmountKeyByKey) {
    launchHolder({.bankCard = true}, "958.6");
    using Form = std::pair<std::shared_ptr<ui::TextField>, std::shared_ptr<ui::Label>>;
    // Each opener runs only when the loop reaches it, so one form is opened, emptied and left
    // before the other is pushed. They return just the field and the total, which is all the loop
    // needs from two unrelated screen types.
    const std::function<Form()> openers[] = {
        [&] {
            auto buy = pushWithRate(ui::make<BuyGoldViewController>(), "0.005");
            return Form{buy->gtextfield, buy->allPrice};
        },
        [&] {
            auto older = pushOlderFixedTermForm();
            return Form{older->gtextfield, older->allPrice};
        },
    };
    for (const auto& open : openers) {
        const auto [field, total] = open();
        SCOPED_TRACE(topClass());
        ASSERT_TRUE(driver->tapText("按金额买"));
        settle();
        // At 958.6 yuan 0.001 g costs 0.9586, rounded up to 0.96, so this is the smallest amount
        // that typing allows.
        ASSERT_TRUE(driver->type(field, "0.96"));
        EXPECT_EQ(text(total), "总金额：0.97元");
        // Each step is what one more deletion leaves. For 0.9 yuan both rates give a fee below
        // 0.01, which is raised to 0.01, hence 0.91; a zero or empty amount carries no fee.
        const std::pair<const char*, const char*> steps[] = {
            {"0.9", "总金额：0.91元"}, {"0.", "总金额：0元"}, {"0", "总金额：0元"}, {"", "总金额：0元"}};
        for (const auto& [left, line] : steps) {
            ASSERT_TRUE(driver->deleteBackward(field));
            EXPECT_EQ(field->text(), left);
            EXPECT_EQ(text(total), line) << left;
        }
        driver->goBack();
    }
}

// Deleting current gold down to "0." computes the total without it, as an empty field does.
TEST_F(OlderTradeScreens, OlderFixedTermFormRecalculatesWhenCurrentGoldIsDeletedToZero) {
    launchHolder({.bankCard = true, .goldActive = "2.5"});
    auto form = pushOlderFixedTermForm();
    ASSERT_TRUE(driver->type(form->gtextfield, "2"));
    ASSERT_TRUE(driver->type(form->currenttextfield, "0.5"));
    // 1.5 g remain to be paid: 600 yuan and a fee of 1.80.
    EXPECT_EQ(text(form->allPrice), "总金额：601.80元");
    for (const char* left : {"0.", "0", ""}) {
        ASSERT_TRUE(driver->deleteBackward(form->currenttextfield));
        EXPECT_EQ(form->currenttextfield->text(), left);
        EXPECT_EQ(text(form->m_priceLabel), "800") << left;
        EXPECT_EQ(text(form->allPrice), "总金额：802.40元") << left;
        // The stored total is checked beside the label, since a label brought up to date alone
        // would leave 601.80 behind in it.
        EXPECT_EQ(form->totalPrice, "802.40") << left;
    }
}

// Sends one order by weight and two by money, each from a freshly opened form, and compares the
// whole body every time.
TEST_F(OlderTradeScreens, OlderBuyScreenPostsTheLongBodyOfCurrentGold) {
    launchHolder({.bankCard = true});
    struct Case {
        bool byMoney;
        const char* input;
        json expected;
    };
    // By weight, 1.5 g cost 600 yuan plus a fee of 3.00. By money, 500 yuan buy 1.25 g and the fee
    // is 2.50. For 1 yuan, 0.0025 g is cut down to 0.002 while the fee of 0.005 goes up to 0.01,
    // so 1.01 is due.
    const Case cases[] = {
        {false,
         "1.5",
         {{"originalPrice", "600"}, {"currentPrice", "600"}, {"goldNum", "1.5"}, {"money", "603.00"}}},
        {true,
         "500",
         {{"originalPrice", "500"}, {"currentPrice", "500"}, {"goldNum", "1.25"}, {"money", "502.50"}}},
        {true, "1", {{"originalPrice", "1"}, {"currentPrice", "1"}, {"goldNum", "0.002"}, {"money", "1.01"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        auto screen = pushWithRate(ui::make<BuyGoldViewController>(), "0.005");
        // The form must ask for the rate of current gold by this code, with no other field in the
        // request.
        EXPECT_EQ(receivedBodies(kOlderTradeScreensRate).back(), json({{"rateCode", "activeG"}}));
        if (c.byMoney) {
            ASSERT_TRUE(driver->tapText("按金额买"));
            settle();
        }
        ASSERT_TRUE(driver->type(screen->gtextfield, c.input));
        json expected = c.expected;
        // Adds the fields that are the same in the three cases to the figures of this one.
        expected.update({{"buyType", "1"},
                         {"goldPrice", kPrice},
                         {"activeGoldNum", ""},
                         {"couponId", ""},
                         {"productId", ""},
                         {"productNum", ""},
                         {"sxfRate", "0.005"},
                         {"productname", "Quorvel--活期金 "},
                         {"productdesc", "Quorvel--活期金 "}});
        expectLongBody(submitLongOrder(screen->nextBtn), expected);
        driver->goBack();
        waitOutToasts();
    }
}

TEST_F(OlderTradeScreens, OlderBuyScreenCapsAMillionAndKeepsDecimalsExact) {
    launchHolder({.bankCard = true});
    auto screen = pushWithRate(ui::make<BuyGoldViewController>(), "0.005");
    ASSERT_TRUE(driver->type(screen->gtextfield, "4000"));
    // 4000 g would cost 1.6 million. The limit applies to the price before the fee, so the total
    // may pass a million: 1000000 + 5000.
    EXPECT_EQ(screen->gtextfield->text(), "2500.000");
    EXPECT_EQ(toastTexts().back(), "一次最多可购买100万元");
    EXPECT_EQ(text(screen->allPrice), "总金额：1005000.00元");
    waitOutToasts();
    ASSERT_TRUE(driver->tapText("按金额买"));
    settle();
    // 999999.99 yuan: no floating point drops the cents.
    ASSERT_TRUE(driver->type(screen->gtextfield, "999999.99"));
    // 999999.99 / 400 = 2499.999975 g, cut to three decimals and not rounded up to 2500. The fee
    // of 4999.99995 does round, to 5000.
    EXPECT_EQ(text(screen->m_priceLabel), "2499.999");
    EXPECT_EQ(text(screen->CounterFee), "5000");
    EXPECT_EQ(text(screen->allPrice), "总金额：1004999.99元");
    ASSERT_TRUE(driver->type(screen->gtextfield, "9"));
    EXPECT_EQ(screen->gtextfield->text(), "999999.99") << "a third decimal by money";
}

// Switching between money and weight only renames the labels: the typed 12.5 stays, and the fee
// and the estimate remain "0" throughout.
TEST_F(OlderTradeScreens, OlderBuyCurrentScreenComputesNothingAndOpensTheOrderStub) {
    launchHolder({.bankCard = true});
    auto screen = ui::make<YTBuyCurrentGoldViewController>();
    push(screen);
    EXPECT_EQ(driver->title(), "买入活期金");
    ASSERT_TRUE(screen->_userInputTextField);
    ASSERT_TRUE(driver->type(screen->_userInputTextField, "12.5"));
    ASSERT_TRUE(driver->tapText("按金额买"));
    settle();
    EXPECT_EQ(text(screen->_userInputNameLabel), "金额");
    EXPECT_EQ(text(screen->_estimateNameLabel), "预计克重");
    EXPECT_EQ(text(screen->_estimateUnitLabel), "克");
    ASSERT_TRUE(driver->tapText("按克重买"));
    settle();
    EXPECT_EQ(text(screen->_userInputNameLabel), "克重");
    EXPECT_EQ(text(screen->_estimateNameLabel), "预计金额");
    EXPECT_EQ(screen->_userInputTextField->text(), "12.5");
    EXPECT_EQ(text(screen->_poundageLabel), "0");
    EXPECT_EQ(text(screen->_estimateLabel), "0");
    ASSERT_TRUE(driver->tapText("下一步"));
    settle();
    auto order = top<YTPurchaseOrderViewController>();
    // The order page must be in front before its price label is looked up by tag.
    ASSERT_TRUE(order);
    EXPECT_EQ(driver->title(), "买金订单");
    auto price = std::dynamic_pointer_cast<ui::Label>(
        driver->findByTag(YTPurchaseOrderViewController::kPriceLabelTag));
    ASSERT_TRUE(price);
    EXPECT_EQ(price->text(), "订单金价400元/克");
}

// Visits the tabs and checks that the tab colour, the underline, the scrolled page and the sample
// cards agree on the same index.
TEST_F(OlderTradeScreens, OlderCouponPageShowsThreeTabsOfSamples) {
    launchHolder({});
    auto page = ui::make<NewCouponViewController>();
    push(page);
    EXPECT_EQ(driver->title(), "优惠券");
    const double width = ui::DeviceProfile::current().screenSize.width;
    struct Case {
        const char* tab;
        int index;
        int rows;
        const char* background;
        const char* stamp; // or nothing
        double underlineX;
    };
    // The first tab comes last, so no tap lands on the tab chosen just before. The underline
    // positions are not evenly spaced: at a width of 375 they are 20, 155 and 270.
    const Case cases[] = {
        {"已使用", 1, 2, "dmv_youhuiquanImage", "dmv_yishiyongImage", (width / 3 - 30 + 40) + 20},
        {"已过期", 2, 3, "dmv_bg_yiguoqiImage", "dmv_yiguoqiImage", (width / 3) * 2 + 20},
        {"未使用", 0, 3, "dmv_youhuiquanImage", nullptr, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(driver->tapText(c.tab));
        // Runs just past the move, so that the positions are read at rest.
        driver->advance(NewCouponViewController::kMoveSeconds + 0.1);
        const int index = c.index;
        for (const auto& button : page->buttons)
            EXPECT_EQ(button->currentTitleColor() == ui::Color::rgb(234, 110, 9),
                      button->tag() == NewCouponViewController::kFirstButtonTag + index);
        EXPECT_DOUBLE_EQ(page->followView->frame().x(), c.underlineX);
        EXPECT_DOUBLE_EQ(page->scrollView->contentOffset().x, index * width);
        auto table = std::dynamic_pointer_cast<ui::TableView>(
            page->scrollView->viewWithTag(NewCouponViewController::kFirstTableTag + index));
        ASSERT_TRUE(table);
        ASSERT_EQ(table->numberOfRows(0), c.rows);
        auto cell = table->cellForRow({0, 0});
        ASSERT_TRUE(cell);
        auto background = std::dynamic_pointer_cast<ui::ImageView>(cell->contentView()->viewWithTag(1000));
        ASSERT_TRUE(background && background->image());
        EXPECT_EQ(background->image()->name(), c.background);
        auto stamp = std::dynamic_pointer_cast<ui::ImageView>(cell->contentView()->viewWithTag(1001));
        // A card of an unused coupon must have no stamp view at all, not merely one without an
        // image.
        EXPECT_EQ(stamp != nullptr, c.stamp != nullptr);
        if (stamp && c.stamp) {
            EXPECT_EQ(stamp->image()->name(), c.stamp);
        }
        auto name = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(1004));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), "提金券");
    }
}

TEST_F(OlderTradeScreens, OlderFixedTermListShowsSamplesAndOpensTheMaturedList) {
    launchHolder({});
    push(ui::make<MyAccountViewController>());
    auto figure = driver->findByText("定期金(克)");
    ASSERT_TRUE(figure);
    // The section header takes the tap where its caption shows.
    ASSERT_TRUE(driver->tap(figure->superviewPointer()->convertPointTo(figure->center(), nullptr)));
    auto list = top<DingqiViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(driver->title(), "定期金");
    // Taken once the list is open; the count at the end must match, as neither list may ask the
    // gateway for anything.
    const std::size_t requests = driver->requestLog().size();

    struct Case {
        const char* title;
        const char* badge; // shown once per sample card
        const char* cellClass;
    };
    // The first pass ends by opening the matured list, which the second pass then checks, so the
    // order of the two cases matters.
    for (const Case& c :
         {Case{"定期金", "剩余100天", "DingqijinTableViewCell"}, Case{"已到期", "已到期", "TableViewCell"}}) {
        SCOPED_TRACE(c.title);
        auto table = driver->findByClass("TableView");
        ASSERT_FALSE(table.empty());
        auto rows = std::dynamic_pointer_cast<ui::TableView>(table.back());
        ASSERT_EQ(rows->numberOfRows(0), 2);
        for (int row = 0; row < 2; ++row) {
            EXPECT_DOUBLE_EQ(rows->rectForRow({0, row}).height(), 158);
            auto cell = rows->cellForRow({0, row});
            ASSERT_TRUE(cell);
            EXPECT_EQ(std::string(cell->className()), c.cellClass);
        }
        std::size_t badges = 0, samples = 0;
        for (const auto& text : driver->visibleTexts()) {
            badges += text == c.badge;
            samples += text == "定期金7天";
        }
        EXPECT_EQ(samples, 2u);
        // At least two and not exactly two, because on the matured list the page title reads the
        // same as the badge and can be counted with them.
        EXPECT_GE(badges, 2u);
        // A row tap changes nothing.
        rows->selectRowByUser({0, 1});
        settle();
        EXPECT_EQ(driver->title(), c.title);
        // Compared as a string, since comparing the bare pointers would not compare their text.
        if (std::string(c.title) == "定期金") {
            ASSERT_TRUE(driver->tapText("已到期"));
            ASSERT_TRUE(top<DaoqiViewController>());
        }
    }
    EXPECT_EQ(driver->requestLog().size(), requests);
    ASSERT_TRUE(driver->goBack());
    // One step back must return to the very list opened earlier, not to a new one.
    EXPECT_EQ(driver->topController(), list);
}

} // namespace
