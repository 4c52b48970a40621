/*
 * Checks the arithmetic of a delivery order on its own, with no screen or simulator, decimal
 * strings going in and coming out. The table test takes each order through one sequence: build the
 * sums from product, pieces, price and balance, set the delivery method and the coupon, then read
 * totals, limit and amounts due. The smaller tests cover the express fee, grams too fine for
 * single precision and input that cannot be priced. Products' grams round down and express grams
 * round up, so the expected values depend on where each rounding happens.
 */
#include "delivery/DeliveryOrderSums.h"
#include "delivery/GetGoldDetailModel.h"

#include <gtest/gtest.h>

namespace {

// Expected sums are strings so that the formatting is checked too: 10.333 + 0.077 must read 10.41,
// not 10.410.
struct Case {
    const char* name;
    const char* price;
    const char* balance;
    const char* num;
    bool express;
    // The middle value replaces the products' money, the last is taken off the grams: C1 by
    // express gives 3000.5 + 23 = 3023.5 yuan and 10.41 − 0.5 = 9.91 g. Grams stop at zero, as
    // with C2, whose 9 g exceed the order's 5.166.
    DeliveryOrderSums::Coupon coupon;
    // Current gold handed to netGram and netMoney; the rows keep it within the expected maximum.
    const char* used;
    // Expected: products' money and grams, G, the maximum, grams due, money due.
    const char* total;
    const char* totalGrams;
    const char* grams;
    const char* most;
    const char* netGram;
    const char* netMoney;
};

// Price 300, labour 10, weight 5: 1550 yuan a piece; express for two pieces: 2 × 1.5 + 20 = 23 yuan.
TEST(DeliveryOrderSumsTest, ExactSumsByExpressAndPickUpWithCouponsAndCurrentGold) {
    GetGoldDetailModel product;
    product.valuationType = 2;
    product.labour = "10";
    product.weight = "5";
    product.Insureance = "1.5";
    product.carriage = "20";
    const Case cases[] = {
        {"express, nothing else",
         "300",
         "0",
         "2",
         true,
         {},
         "0",
         "3100",
         "10.333",
         "10.41",
         "0",
         "10.41",
         "3123"},
        {"pick-up, nothing else",
         "300",
         "0",
         "2",
         false,
         {},
         "0",
         "3100",
         "10.333",
         "10.333",
         "0",
         "10.333",
         "3100"},
        {"express, part in current gold",
         "300",
         "5.5",
         "2",
         true,
         {},
         "5.5",
         "3100",
         "10.333",
         "10.41",
         "5.5",
         "4.91",
         "1473"},
        {"pick-up, balance above the order",
         "300",
         "20",
         "2",
         false,
         {},
         "10.333",
         "3100",
         "10.333",
         "10.333",
         "10.333",
         "0",
         "0"},
        {"express, a tie takes the balance",
         "300",
         "10.41",
         "2",
         true,
         {},
         "10.41",
         "3100",
         "10.333",
         "10.41",
         "10.41",
         "0",
         "0"},
        {"express with a coupon",
         "300",
         "0",
         "2",
         true,
         {"C1", "3000.5", "0.5"},
         "0",
         "3100",
         "10.333",
         "9.91",
         "0",
         "9.91",
         "3023.5"},
        {"pick-up, coupon and current gold",
         "300",
         "3",
         "2",
         false,
         {"C1", "3000.5", "0.5"},
         "3",
         "3100",
         "10.333",
         "9.833",
         "3",
         "6.833",
         "2100.5"},
        {"a coupon worth more than the order",
         "300",
         "5",
         "1",
         false,
         {"C2", "0", "9"},
         "0",
         "1550",
         "5.166",
         "0",
         "0",
         "0",
         "0"},
        {"odd price rounds each step",
         "270.35",
         "1.234",
         "3",
         true,
         {},
         "1.234",
         "4205.25",
         "15.554",
         "15.645",
         "1.234",
         "14.411",
         "3896.14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeliveryOrderSums sums(product, c.num, c.price, c.balance);
        sums.setExpress(c.express);
        sums.setCoupon(c.coupon);
        EXPECT_EQ(sums.totalProductPrice(), c.total);
        EXPECT_EQ(sums.totalProductGram(), c.totalGrams);
        EXPECT_EQ(sums.gramsBeforeCurrentGold(), c.grams);
        EXPECT_EQ(sums.maxUseGold(), c.most);
        EXPECT_EQ(sums.netGram(c.used), c.netGram);
        // The odd price gives 4205.25 + 24.5 − 1.234 × 270.35 = 3896.14; pricing the 14.411 g due
        // would give 3896.01. Once no grams are due the money is 0 as well: 10.333 g at 300 cover
        // 3099.9 of 3100 yuan, and the last 0.1 is dropped.
        EXPECT_EQ(sums.netMoney(c.used), c.netMoney);
        EXPECT_TRUE(sums.isComputable(c.used));
    }
}

TEST(DeliveryOrderSumsTest, ExpressFeeInMoneyAndGrams) {
    GetGoldDetailModel product;
    product.Insureance = "1.5";
    product.carriage = "20";
    DeliveryOrderSums sums(product, "2", "300", "0");
    EXPECT_EQ(sums.expressageMoney(), "23");
    // 23 ÷ 300 = 0.0766… goes up to 0.077.
    EXPECT_EQ(sums.expressageGram(), "0.077");
}

// Grams far above what single precision tells apart still compare exactly.
TEST(DeliveryOrderSumsTest, LargeBalancesCompareExactly) {
    GetGoldDetailModel product;
    product.valuationType = 1;
    product.marketPrice = "30000000.01";
    DeliveryOrderSums sums(product, "1", "300", "100000.001");
    sums.setExpress(false);
    // 30000000.01 ÷ 300 is just over 100000 g and is cut to three decimals. The balance is 0.001 g
    // more, a step a float loses at this size.
    EXPECT_EQ(sums.gramsBeforeCurrentGold(), "100000");
    EXPECT_EQ(sums.maxUseGold(), "100000");
    EXPECT_EQ(sums.netGram("100000"), "0");
    EXPECT_EQ(sums.netMoney("100000"), "0");
}

TEST(DeliveryOrderSumsTest, NoPriceOrNoNumberIsNotComputable) {
    GetGoldDetailModel product;
    product.valuationType = 2;
    product.labour = "10";
    product.weight = "5";
    // Grams come from dividing money by the price, so it has to be a number other than zero.
    for (const char* price : {"", "0", "abc"}) {
        DeliveryOrderSums sums(product, "1", price, "1");
        EXPECT_FALSE(sums.isComputable("0")) << price;
    }
    product.weight = "";
    EXPECT_FALSE(DeliveryOrderSums(product, "1", "300", "1").isComputable("0"));
}

} // namespace
