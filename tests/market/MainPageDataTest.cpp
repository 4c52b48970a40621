/*
 * Checks how one main-page answer turns into the figures that UserInfo holds and its price label
 * shows. Two tests give single values to the formatters goldActiveText() and yieldText(); the
 * others pass a JSON record to applyShared() or applyFull() and read the outcome back through
 * info(). The tests share the one object behind UserInfo::shared(), so the fixture resets it
 * before and after each of them. A test that needs another answer changes its own copy of
 * record().
 */
#include "market/MainPageData.h"

#include "core/UserInfo.h"
#include "tests/core/TestEnvironment.h"

#include "platform/ui/Label.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

class MainPageDataTest : public TestEnvironment {
protected:
    // The base environment is set up before this reset and torn down after the one in TearDown(),
    // so both resets run while it is in place.
    void SetUp() override {
        TestEnvironment::SetUp();
        UserInfo::reset();
    }
    void TearDown() override {
        UserInfo::reset();
        TestEnvironment::TearDown();
    }
    UserInfo& info() { return UserInfo::shared(); }

    // Built anew on each call, so a test may change or erase keys without touching another test's
    // data. The figures are texts and coupon_id is a number, which covers both forms a value may
    // come in.
    static json record() {
        return {{"price", "958.6"},
                {"gold_all", "17.3456"},
                {"gold_active", "12.3456"},
                {"gold_solid", "5"},
                {"gold_freeze", "0"},
                {"profit_yes", "0.0012"},
                {"profit_all", "0.2345"},
                {"gold_active_profit", "0.035"},
                {"coupon_id", 42},
                {"bank_card", "6222021234567890123"},
                {"bank_name", "中国工商银行"},
                {"old_bank_card", ""}};
    }
};

TEST_F(MainPageDataTest, TheCurrentGoldBalanceIsCutNotRoundedAfterItsSixDecimalPrint) {
    struct Case {
        json sent;
        const char* kept;
    };
    // The value is printed with six decimals, cut to four, and then loses its trailing zeros:
    // 2.00007 prints as 2.000070, is cut to 2.0000 and ends as 2. For a negative value the cut
    // goes towards zero, so -1.23456 gives -1.2345.
    const std::vector<Case> cases = {
        {"12.5", "12.5"},
        {"3.14159", "3.1415"}, // cut, not rounded
        {"0", "0"},
        {"2.00007", "2"},        // zeros and the point go
        {"1.9999996", "2"},      // the six-decimal print rounds before the cut
        {"1.9999994", "1.9999"}, // ... and only at the sixth decimal
        {"0.00005", "0"},
        {12.34567, "12.3456"}, // a number is read as well as a text
        {7, "7"},
        {"  8.12345abc", "8.1234"}, // the number the text starts with
        {"abc", "0"},               // a text that starts with no number counts as 0
        {"", "0"},
        {nullptr, "0"},
        {".5", "0.5"},
        {"1e2", "100"},
        {"-1.23456", "-1.2345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainPageData::goldActiveText(c.sent), c.kept) << c.sent.dump();
}

TEST_F(MainPageDataTest, TheYieldIsAPercentageWithOneDecimal) {
    struct Case {
        json sent;
        const char* kept;
    };
    // Unlike the balance, the yield is rounded: 0.0456 is 4.56 percent and reads 4.6%, while
    // 0.04549 is 4.549 percent and reads 4.5%. The one decimal stays even when it is zero.
    const std::vector<Case> cases = {
        {"0.035", "3.5%"},  {"0.04", "4.0%"},    {"0", "0.0%"},     {0.035, "3.5%"},
        {"0.0456", "4.6%"}, {"0.04549", "4.5%"}, {"1.2", "120.0%"}, {nullptr, "0.0%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainPageData::yieldText(c.sent), c.kept) << c.sent.dump();
}

// Every screen that fetches the data keeps the bound card, so that a card is known whichever tab the
// customer came through; the coupon and the earlier card remain the home tab's.
TEST_F(MainPageDataTest, TheSharedApplicationWritesThePriceBalancesYieldAndTheBoundCard) {
    // These old values tell a field that is overwritten from one that is left alone: the card and
    // the bank must change, the coupon must not.
    info().coupon_id = "old coupon";
    info().bank_card = "6000";
    info().bank_name = "旧银行";

    MainPageData::applyShared(record(), info());

    EXPECT_EQ(info().m_nowGoldPriceLabel->text(), "958.6");
    EXPECT_EQ(info().m_nowGoldPrice.get(), "958.6");
    EXPECT_EQ(info().m_gold_active, "12.3456");
    EXPECT_EQ(info().m_gold_active_profit, "3.5%");
    EXPECT_EQ(info().gold_all, "17.3456");
    EXPECT_EQ(info().coupon_id, "old coupon");
    EXPECT_EQ(info().bank_card, "6222021234567890123");
    EXPECT_EQ(info().bank_name, "中国工商银行");
    // The record does carry old_bank_card, so an absent field here shows that applyShared() does
    // not take it over.
    EXPECT_FALSE(info().old_bank_card.has_value());
}

TEST_F(MainPageDataTest, TheFullApplicationAddsTheCouponAndTheCardAsTheyCome) {
    MainPageData::applyFull(record(), info());
    EXPECT_EQ(info().m_gold_active, "12.3456");
    EXPECT_EQ(info().coupon_id, "42"); // a number becomes its text
    EXPECT_EQ(info().bank_card, "6222021234567890123");
    EXPECT_EQ(info().bank_name, "中国工商银行");
    EXPECT_EQ(info().old_bank_card, "");

    // A customer without a card: null and missing values leave the fields absent.
    json noCard = record();
    // The first applyFull() has filled both card fields, so this second call has to clear them;
    // merely skipping null or missing keys would leave the former card in place.
    noCard["bank_card"] = nullptr;
    noCard.erase("bank_name");
    noCard["coupon_id"] = "";
    MainPageData::applyFull(noCard, info());
    EXPECT_FALSE(info().bank_card.has_value());
    EXPECT_FALSE(info().bank_name.has_value());
    EXPECT_EQ(info().coupon_id, "");
}

TEST_F(MainPageDataTest, TotalGoldKeepsATextAsSentAndWritesANumberAsItsText) {
    json answer = record();
    answer["gold_all"] = 12.5;
    MainPageData::applyShared(answer, info());
    EXPECT_EQ(info().gold_all, "12.5");
    // goldActiveText() would shorten this text to 12.5, so the check also shows that gold_all does
    // not go through that cut.
    answer["gold_all"] = "12.5000";
    MainPageData::applyShared(answer, info());
    EXPECT_EQ(info().gold_all, "12.5000");
}

TEST_F(MainPageDataTest, EveryApplicationTellsThePriceObserversEvenOfTheSamePrice) {
    auto observer = std::make_shared<int>(0);
    std::vector<std::string> heard;
    std::vector<std::string> labelWhenHeard;
    // The callback reads the label at the moment it is told of the price. Equal lists at the end
    // therefore prove that the label is written before m_nowGoldPrice notifies its observers.
    info().m_nowGoldPrice.addObserver(observer, [&](const std::string&, const std::string& now) {
        heard.push_back(now);
        labelWhenHeard.push_back(info().m_nowGoldPriceLabel->text());
    });
    MainPageData::applyShared(record(), info());
    MainPageData::applyFull(record(), info());
    EXPECT_EQ(heard, (std::vector<std::string>{"958.6", "958.6"}));
    EXPECT_EQ(labelWhenHeard, heard);
}

TEST_F(MainPageDataTest, ARecordOfTheWrongShapeIsAppliedAsEmptyFigures) {
    // None of the three shapes has a key to read. The balance and the yield then fall back to zero
    // figures, while the total and the card stay absent.
    for (const json& odd : {json::array(), json("text"), json::object()}) {
        MainPageData::applyFull(odd, info());
        EXPECT_EQ(info().m_nowGoldPrice.get(), "");
        EXPECT_EQ(info().m_gold_active, "0");
        EXPECT_EQ(info().m_gold_active_profit, "0.0%");
        EXPECT_FALSE(info().gold_all.has_value());
        EXPECT_FALSE(info().bank_card.has_value());
    }
}

} // namespace
