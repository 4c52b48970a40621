/*
 * Exercises the older sell screen, where the customer picks a bank row and types the full card
 * number before confirming a sale whose figures were set by the opener. The tests follow the order
 * of control: card list, the screen's own checks, the gate of identity and trade password, then
 * the gateway's checks and the booking. The fixture seeds a customer for each situation and pushes
 * the screen directly instead of navigating to it. How far an attempt got is judged by the
 * requests sent, and whether gold was sold by the customer's balance.
 */
#include "tests/account/AccountFixture.h"

#include "core/AnswerFields.h"
#include "trading/SureSellGoldViewController.h"
#include "trading/YTSellGoldDetailsDViewController.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"

namespace {

using nlohmann::json;

constexpr const char* kCard = "6222021234567890128"; // passes the Luhn check
// A row is the bank's name with the last four digits of the card, here 0128 from the number above.
constexpr const char* kCardRow = "中国工商银行(尾号0128)";
// The tests look for requests to these two paths: none to the status path means that the screen's
// own checks stopped the attempt, none to the sell path that no sale was sent.
constexpr const char* kSellPath = "deal/withdrawDeposit";
constexpr const char* kStatusPath = "securitySettings/checkWhetherTradePassword";

// The older sell screen opened as an opener would, with the figures of a sale of 2 g at 400 元/克 and the
// simulator's rate 0.005 (minimum fee 2): gross 800, fee 4, income 796.
class SureSellGold : public AccountFixture {
protected:
    // The defaults describe a customer who can sell at once; a test names only the parts that
    // differ. An empty oldBankCard means there was no earlier card.
    struct Seller {
        bool verified = true;
        bool tradePassword = true;
        bool bankCard = true;
        std::string oldBankCard = {};
    };

    void launchSeller(const Seller& seller) {
        // The gateway checks the amounts of a sale itself, so its price must match the 400 that
        // openScreen() puts on the screen.
        control("POST", "/control/price", {{"price", "400"}});
        json seed{{"phone", kPhone}, {"login", true}, {"balances", {{"gold_active", "10"}}}};
        if (seller.verified) seed["realName"] = {{"name", kName}, {"idNumber", kIdNumber}};
        if (seller.tradePassword) seed["tradePassword"] = kTradePassword;
        if (seller.bankCard) seed["bankCard"] = {{"number", kCard}, {"bankName", "中国工商银行"}};
        if (!seller.oldBankCard.empty()) seed["oldBankCard"] = seller.oldBankCard;
        // The customer is created on the simulator first, and the answer to that call provides the
        // session for the launch.
        launchWithSession(control("POST", "/control/customers", seed), seller.verified);
        settle();
    }
    std::shared_ptr<SureSellGoldViewController> openScreen() {
        auto screen = ui::make<SureSellGoldViewController>();
        screen->goldPrice = "400";
        screen->goldNumber = "2";
        screen->goldTotalPrice = "796";
        screen->goldPoundage = "4";
        screen->rate = "0.005";
        push(screen);
        driver->advance(1);
        return screen;
    }
    // The bank row: a button lies over its label.
    bool tapBankRow() {
        // The tap goes to the middle of the label's visible area by coordinates, so that it
        // reaches whatever lies on top there.
        const ui::Rect rect = driver->visibleRect(*screen->bankLabel);
        return driver->tap(ui::Point{rect.x() + rect.width() / 2, rect.y() + rect.height() / 2});
    }
    // The order counts: the rows are hidden until the bank row has been tapped. If that tap fails,
    // the second is not tried.
    bool chooseCard(const std::string& rowText) { return tapBankRow() && driver->tapText(rowText); }
    void confirm(const std::string& number) {
        // Emptied directly first, because typing adds to the text and the steps of one test use
        // the same field.
        screen->cardNumber->setText("");
        if (!number.empty()) {
            ASSERT_TRUE(driver->type(screen->cardNumber, number));
        }
        ASSERT_TRUE(driver->tapText("确认"));
    }
    std::vector<std::string> bankRows() {
        std::vector<std::string> rows;
        // Uses the screen's own formatting, so the strings match what the table displays.
        for (const auto& entry : screen->dataSourceArr)
            rows.push_back(SureSellGoldViewController::entryText(entry));
        return rows;
    }
    // Null when nothing is presented or when it is not a navigation controller; otherwise the
    // first screen inside it.
    std::shared_ptr<ui::ViewController> presentedRoot() {
        auto presented =
            std::dynamic_pointer_cast<ui::NavigationController>(app->m_TabBarCtr->presentedViewController());
        return presented ? presented->viewControllers().front() : nullptr;
    }
    std::string goldActive() { return customerRecord()["balances"].value("gold_active", ""); }

    std::shared_ptr<SureSellGoldViewController> screen;
};

TEST_F(SureSellGold, TheCardListFillsTheBankTable) {
    struct Case {
        const char* what;
        json fault; // replaces the card-list answer when not null
        std::vector<std::string> rows;
    };
    // The expected fallback comes from the screen's own bank list. These entries have no card, so
    // the tail in the text stays empty, as in "招商银行(尾号)".
    std::vector<std::string> builtIn;
    for (const auto& bank : SureSellGoldViewController().bankArr)
        builtIn.push_back(AnswerFields::text(bank, "cardtype") + "(尾号)");
    // An empty list and a list that is not an array both fall back to the built-in banks. Fields
    // of the wrong type do not cause the fallback: a null name becomes empty text and the number
    // 128 becomes "128".
    const std::vector<Case> cases = {
        {"the bound card", nullptr, {kCardRow}},
        {"two cards",
         {{"body",
           {{"list",
             {{{"cardtype", "招商银行"}, {"cardnum", "1234"}},
              {{"cardtype", "中国银行"}, {"cardnum", "5678"}}}}}}},
         {"招商银行(尾号1234)", "中国银行(尾号5678)"}},
        {"an empty list", {{"body", {{"list", json::array()}}}}, builtIn},
        {"a list of the wrong type", {{"body", {{"list", "招商银行"}}}}, builtIn},
        {"fields of the wrong type",
         {{"body", {{"list", {{{"cardtype", nullptr}, {"cardnum", 128}}}}}}},
         {"(尾号128)"}},
    };
    ASSERT_EQ(builtIn.size(), 18u);
    EXPECT_EQ(builtIn.front(), "招商银行(尾号)");
    launchSeller({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null fault leaves the simulator's real answer in place, which lists the bound card.
        if (!c.fault.is_null()) {
            json plan = c.fault;
            plan["path"] = SureSellGoldViewController::kCardListPath;
            fault(plan);
        }
        // One launch serves all the cases. Each opens a new screen, which fetches the list again,
        // and goes back at the end.
        screen = openScreen();
        EXPECT_EQ(driver->title(), "卖出黄金");
        EXPECT_TRUE(driver->findByText("总金额:796元"));
        EXPECT_EQ(sentBodies(SureSellGoldViewController::kCardListPath).back(), json::object());
        ASSERT_TRUE(screen->bankTableView);
        // The table is filled but hidden. The tap on the bank row shows it; choosing a row hides
        // it again and copies the row's text into the label.
        EXPECT_TRUE(screen->bankTableView->isHidden());
        EXPECT_EQ(bankRows(), c.rows);
        ASSERT_TRUE(tapBankRow());
        EXPECT_FALSE(screen->bankTableView->isHidden());
        ASSERT_TRUE(driver->findByText(c.rows.front()));
        ASSERT_TRUE(driver->tapText(c.rows.front()));
        EXPECT_TRUE(screen->bankTableView->isHidden());
        EXPECT_EQ(screen->bankLabel->text(), c.rows.front());
        ASSERT_TRUE(driver->goBack());
    }
}

TEST_F(SureSellGold, AFailedCardListLeavesNothingToChoose) {
    launchSeller({});
    fault({{"path", SureSellGoldViewController::kCardListPath}, {"respCode", 9999}, {"respMsg", "系统繁忙"}});
    screen = openScreen();
    EXPECT_EQ(toastTexts().back(), "系统繁忙");
    // After a failed answer the table is not even created, and the built-in banks are not offered
    // either. The tap below therefore leaves the label at "请选择".
    EXPECT_FALSE(screen->bankTableView);
    ASSERT_TRUE(tapBankRow());
    EXPECT_EQ(screen->bankLabel->text(), "请选择");
    driver->advance(1.5);
    // The number itself is valid, so the refusal can only be about the missing bank.
    confirm(kCard);
    EXPECT_EQ(toastTexts().back(), "请选择银行");
    EXPECT_TRUE(gatewayRequests(kStatusPath).empty());
}

TEST_F(SureSellGold, TheScreensChecksRefuseInOrderBeforeTheGate) {
    launchSeller({});
    screen = openScreen();
    struct Step {
        const char* what;
        const char* bank; // the row chosen first, when not null
        const char* number;
        const char* toast;
    };
    // The bank chosen in the second step stays chosen for all later ones, which is why they pass
    // null. "18" satisfies Luhn with 1 * 2 + 8 = 10 and is refused for its length.
    // 4111111111111111 satisfies it too, with a sum of 30, and so gets as far as the comparison of
    // its last four digits 1111 with 0128.
    const Step steps[] = {
        {"no bank", nullptr, kCard, "请选择银行"},
        {"no number", kCardRow, "", "卡号不能为空"},
        {"zero", nullptr, "0", "请输入正确的卡号"},
        {"shorter than a tail, though its Luhn sum is right", nullptr, "18", "请输入正确的卡号"},
        {"the right tail but a wrong check digit", nullptr, "6222021234567890028", "请输入正确的卡号"},
        {"another card", nullptr, "4111111111111111", "请输入尾号为0128的银行卡号"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.bank) {
            ASSERT_TRUE(chooseCard(step.bank));
        }
        confirm(step.number);
        EXPECT_EQ(toastTexts().back(), step.toast);
        driver->advance(1.5);
    }
    EXPECT_TRUE(gatewayRequests(kStatusPath).empty());
    EXPECT_TRUE(gatewayRequests(kSellPath).empty());
}

TEST_F(SureSellGold, TheGateRunsInItsPasswordFormBeforeTheSale) {
    struct Case {
        const char* what;
        Seller seller;
        const char* presented; // the screen the gate presents, or null for the password alert
    };
    // The first seller lacks both the identity and the trade password and is sent to the identity
    // screen, which shows that the gate asks for the identity first.
    const Case cases[] = {
        {"no ID number", {.verified = false, .tradePassword = false}, "Authentication_ViewController"},
        {"no trade password", {.tradePassword = false}, "YTSetDealPasswordViewController"},
        {"a trade password", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each seller needs an app and a customer of their own; the steps of the case before must
        // not carry over.
        freshStart();
        launchSeller(c.seller);
        screen = openScreen();
        ASSERT_TRUE(chooseCard(kCardRow));
        confirm(kCard);
        if (c.presented) {
            auto root = presentedRoot();
            ASSERT_TRUE(root);
            EXPECT_EQ(std::string(root->className()), c.presented);
        } else {
            ASSERT_TRUE(driver->frontAlert());
            EXPECT_EQ(driver->alerts().back().message, "请输入交易密码");
            // A wrong password on purpose: the gate must hold here too, and the cancel below ends
            // the attempt without a sale.
            ASSERT_TRUE(driver->typeInAlertField(0, "000000"));
            ASSERT_TRUE(driver->tapAlertButton("确定"));
            EXPECT_EQ(driver->alerts().back().message, "交易密码错误,还可在输入4次");
            ASSERT_TRUE(driver->tapAlertButton("重新输入"));
            ASSERT_TRUE(driver->tapAlertButton("取消"));
        }
        EXPECT_TRUE(gatewayRequests(kSellPath).empty());
        EXPECT_EQ(goldActive(), "10");
    }
}

TEST_F(SureSellGold, ASaleToTheBoundCardShowsItsResultAndDebitsTheGold) {
    launchSeller({});
    screen = openScreen();
    ASSERT_TRUE(chooseCard(kCardRow));
    confirm(kCard);
    ASSERT_TRUE(driver->typeInAlertField(0, kTradePassword));
    ASSERT_TRUE(driver->tapAlertButton("确定"));
    driver->advance(1);

    // Comparing the whole list also shows that exactly one sale was sent. "Cardtype" carries the
    // full row text with its tail, not just the bank's name.
    EXPECT_EQ(sentBodies(kSellPath), std::vector<json>({{{"Cardno", kCard},
                                                         {"Cardtype", kCardRow},
                                                         {"Goldprice", "400"},
                                                         {"Gram", "2"},
                                                         {"price", "796"},
                                                         {"rateMoney", "4"},
                                                         {"rate", "0.005"}}}));
    EXPECT_EQ(gatewayRequests(kSellPath).back().value("respCode", 0), 200);
    auto result = std::dynamic_pointer_cast<YTSellGoldDetailsDViewController>(driver->topController());
    ASSERT_TRUE(result);
    // As there is no id, the screen relies on the figures passed to it, which are checked one by
    // one below.
    EXPECT_TRUE(result->Id.empty());
    EXPECT_EQ(result->weight, "2");
    EXPECT_EQ(result->priceGold, "400");
    EXPECT_EQ(result->proceduresFee, "4");
    EXPECT_EQ(result->money, "796");
    EXPECT_EQ(result->status, "1");
    EXPECT_FALSE(result->time.empty());
    EXPECT_EQ(result->stepLabel(1)->text(), "所得金额 796 元");
    // 10 g less the 2 g sold.
    EXPECT_EQ(goldActive(), "8");
}

TEST_F(SureSellGold, TheGatewayRefusesWhatTheScreenCannotJudge) {
    struct Case {
        const char* what;
        Seller seller;
        const char* row;
        std::string number;
        std::function<void(SureSellGoldViewController&)> change;
        const char* toast;
    };
    // All three pass the screen's checks. A built-in row has no tail to compare the number with.
    // The earlier card's number ends in 1112, just like the chosen row, and the screen knows no
    // more than those four digits. An income of 796.01 differs from 800 - 4 = 796, which only the
    // gateway works out again.
    const Case cases[] = {
        {"a built-in bank without a bound card",
         {.bankCard = false},
         "招商银行(尾号)",
         kCard,
         nullptr,
         "请先绑定银行卡"},
        {"the earlier card's tail but not the bound card",
         {.oldBankCard = "1112"},
         "中国工商银行(尾号1112)",
         "6222020000000031112",
         nullptr,
         "银行卡号与绑定的银行卡不一致"},
        {"an income a cent high",
         {},
         kCardRow,
         kCard,
         [](SureSellGoldViewController& s) { s.goldTotalPrice = "796.01"; },
         "卖出金额或手续费有误，请重新计算"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshStart();
        launchSeller(c.seller);
        screen = openScreen();
        // Made after the screen has opened and still effective, because the amount is read when
        // the sale is sent.
        if (c.change) c.change(*screen);
        ASSERT_TRUE(chooseCard(c.row));
        confirm(c.number);
        ASSERT_TRUE(driver->typeInAlertField(0, kTradePassword));
        ASSERT_TRUE(driver->tapAlertButton("确定"));
        driver->advance(0.5);
        EXPECT_EQ(toastTexts().back(), c.toast);
        // After a refusal the sell screen stays on top and no result is shown; the gold is
        // untouched as well.
        EXPECT_EQ(driver->topController(), screen);
        EXPECT_EQ(goldActive(), "10");
    }
}

} // namespace
