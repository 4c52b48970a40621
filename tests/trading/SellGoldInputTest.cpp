/*
 * Checks the two calculations behind the sell screen without any user interface: the judgement of
 * an edit in the weight field, and the gross amount, fee and income of a sale. Both take and
 * return decimal strings, and both are tested with tables of cases. The weight that the first lets
 * through is the kind of text that the second must cope with, including an unfinished "0.".
 */
#include "trading/SellGoldInput.h"
#include "trading/SellGoldFigures.h"

#include <gtest/gtest.h>

namespace {

using Verdict = SellGoldInput::Verdict;

// The weight filter judges the text an edit would produce.
TEST(SellGoldInput, JudgesTheResultingText) {
    // The range is a start and a length in the current text, so {3, 0} inserts at position 3 and
    // {0, 1} replaces the first character. For Refuse and NoBalance the text column is only a
    // filler and is not compared.
    struct Case {
        const char* what;
        const char* current;
        ui::TextRange range;
        const char* replacement;
        const char* balance;
        Verdict verdict;
        const char* text;
    };
    // The rules apply to the whole resulting text, not to the typed character. A "0" at the end of
    // "1.234" gives "1.2340" and is refused, but at position 2 it gives "1.0234" and is accepted.
    // OverBalance returns the balance itself: "1.5" without its point is 15, above 12, so the text
    // becomes "12". The rows above 1024 need a fine comparison, because a single-precision float
    // moves there in steps of about 0.00012 and cannot reliably tell 1234.5678 from 1234.5677.
    const Case cases[] = {
        {"a digit", "1", {1, 0}, "2", "100", Verdict::Accept, "12"},
        {"a point into an empty field", "", {0, 0}, ".", "100", Verdict::Refuse, ""},
        {"a second point", "1.2", {3, 0}, ".", "100", Verdict::Refuse, ""},
        {"a fifth decimal", "1.2345", {6, 0}, "6", "100", Verdict::Refuse, ""},
        {"a zero as the fourth decimal", "1.234", {5, 0}, "0", "100", Verdict::Refuse, ""},
        {"a zero as the third decimal", "1.23", {4, 0}, "0", "100", Verdict::Accept, "1.230"},
        {"a zero inside, four decimals", "1.234", {2, 0}, "0", "100", Verdict::Accept, "1.0234"},
        {"the value changes at the fourth decimal",
         "1500.123",
         {8, 0},
         "1",
         "2000",
         Verdict::Accept,
         "1500.1231"},
        {"a pasted negative", "", {0, 0}, "-5", "100", Verdict::Refuse, ""},
        {"a pasted exponent", "", {0, 0}, "1e2", "100", Verdict::Refuse, ""},
        {"a paste that makes two points", "2.", {2, 0}, "1.5", "100", Verdict::Refuse, ""},
        {"a paste of five decimals into an empty field", "", {0, 0}, "1.23456", "100", Verdict::Refuse, ""},
        {"a paste ending in a fourth-decimal zero", "", {0, 0}, "1.2340", "100", Verdict::Refuse, ""},
        {"typing over a selection", "10.5", {0, 1}, "9", "100", Verdict::Accept, "90.5"},
        {"typing over a selection past the balance", "10.5", {0, 1}, "9", "50", Verdict::OverBalance, "50"},
        {"deleting the leading zero of 0.5", "0.5", {0, 1}, "", "100", Verdict::Refuse, ""},
        {"deleting down to 0.", "0.5", {2, 1}, "", "100", Verdict::Clear, "0."},
        {"deleting everything", "12", {0, 2}, "", "100", Verdict::Clear, ""},
        {"deleting the point past the balance", "1.5", {1, 1}, "", "12", Verdict::OverBalance, "12"},
        {"past the balance", "12.345", {6, 0}, "7", "12.3456", Verdict::OverBalance, "12.3456"},
        {"exactly the balance", "12.345", {6, 0}, "6", "12.3456", Verdict::Accept, "12.3456"},
        {"past a balance above 1024 by one ten-thousandth",
         "1234.567",
         {8, 0},
         "8",
         "1234.5677",
         Verdict::OverBalance,
         "1234.5677"},
        {"a balance of 0", "", {0, 0}, "1", "0.0", Verdict::NoBalance, ""},
        {"a deletion with a balance of 0", "1", {0, 1}, "", "0", Verdict::NoBalance, ""},
        {"no balance at all", "", {0, 0}, "1", "", Verdict::NoBalance, ""},
    };
    for (const Case& c : cases) {
        SellGoldInput::Decision decision = SellGoldInput::check(c.current, c.range, c.replacement, c.balance);
        EXPECT_EQ(decision.verdict, c.verdict) << c.what;
        // Only the other verdicts carry a text for the field, so only theirs is checked.
        if (decision.verdict != Verdict::Refuse && decision.verdict != Verdict::NoBalance) {
            EXPECT_EQ(decision.text, c.text) << c.what;
        }
    }
}

TEST(SellGoldFigures, FeeAtTheMinimumAndAboveIt) {
    struct Case {
        const char* price;
        const char* weight;
        std::optional<std::string> rate;
        std::optional<std::string> minLine;
        const char* gross;
        const char* fee;
        const char* income;
    };
    // The gross amount is cut to two decimals and the fee is rounded up: 958.6 * 0.001 = 0.9586
    // gives 0.95, and 479.3 * 0.005 = 2.3965 gives 2.4. Trailing zeros are dropped. A missing,
    // zero or negative rate gives the fee 0, even where a minimum of 2 is set. The income may go
    // below zero here, as 0.95 - 2 = -1.05; limiting it is left to the caller.
    const Case cases[] = {
        {"275.5", "1.2345", "0.005", "2", "340.1", "2", "338.1"},              // 1.7005 below the minimum
        {"275.5", "1.2345", "0.005", std::nullopt, "340.1", "1.71", "338.39"}, // minimum 0.01
        {"275.5", "1.2345", "0.005", "", "340.1", "1.71", "338.39"},
        {"958.6", "0.5", "0.005", "2", "479.3", "2.4", "476.9"}, // 2.3965 up
        {"958.6", "0.5", "0", "2", "479.3", "0", "479.3"},
        {"958.6", "0.5", "-0.1", "2", "479.3", "0", "479.3"},
        {"958.6", "0.001", "0.005", "2", "0.95", "2", "-1.05"},
        {"958.6", "0.5", std::nullopt, std::nullopt, "479.3", "0", "479.3"}, // no rate yet
    };
    for (const Case& c : cases) {
        // The result is optional, so it must be tested before the fields are read.
        auto figures = SellGoldFigures::compute(c.price, c.weight, c.rate, c.minLine);
        ASSERT_TRUE(figures) << c.weight;
        EXPECT_EQ(figures->gross, c.gross) << c.weight;
        EXPECT_EQ(figures->fee, c.fee) << c.weight;
        EXPECT_EQ(figures->income, c.income) << c.weight;
    }
    // A weight worth zero yields no figures at all, in the finished form "0" as well as in the
    // half-typed "0.".
    EXPECT_FALSE(SellGoldFigures::compute("958.6", "0", "0.005", "2"));
    EXPECT_FALSE(SellGoldFigures::compute("958.6", "0.", "0.005", "2"));
    EXPECT_EQ(SellGoldFigures::percentage("0.005"), "0.5");
    // 0.00125 is 0.125 percent, which becomes 0.13 at two decimals.
    EXPECT_EQ(SellGoldFigures::percentage("0.00125"), "0.13");
    EXPECT_EQ(SellGoldFigures::percentage("0"), "0");
}

} // namespace
