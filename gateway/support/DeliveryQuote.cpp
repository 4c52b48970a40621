/*
 * Works out the sums of a delivery order in one pass: piece price, total and grams, express fee,
 * coupon, and last the gold used. Each step rounds before the next one uses its result, so moving
 * a step or changing a scale changes the answer. Validity is judged once at the end, over the
 * finished sums.
 */
#include "gateway/support/DeliveryQuote.h"

#include "gateway/store/ProductRecords.h"

#include <algorithm>

namespace gateway {

namespace {

using decimal::Decimal;
using decimal::RoundingMode;

Decimal up(const Decimal& value, int scale) {
    return value.rounded(scale, RoundingMode::Up);
}

Decimal down(const Decimal& value, int scale) {
    return value.rounded(scale, RoundingMode::Down);
}

Decimal atLeastZero(const Decimal& value) {
    return value.sign() < 0 ? Decimal() : value;
}

} // namespace

DeliveryQuote DeliveryQuote::compute(const Product& product, const Decimal& price, long long pieces,
                                     bool express, const Decimal* couponGrams, const Decimal* couponMoney,
                                     const Decimal& goldUsed) {
    DeliveryQuote quote;
    const Decimal count = Decimal::fromInteger(pieces);
    quote.unitPrice =
        product.valuationType == 1
            ? Decimal::parse(product.marketPrice)
            : up(up(price + Decimal::parse(product.labour), 2) * Decimal::parse(product.weight), 2);
    quote.total = up(count * quote.unitPrice, 2);
    quote.totalGrams = down(quote.total / price, 3);
    if (express) {
        quote.expressMoney =
            up(up(count * Decimal::parse(product.insureance), 2) + Decimal::parse(product.carriage), 2);
        quote.expressGrams = up(quote.expressMoney / price, 3);
    }
    Decimal grams = quote.totalGrams;
    Decimal money = quote.total;
    if (couponGrams && couponMoney) {
        // Only the reported figure is capped. The next line subtracts the full coupon and relies
        // on atLeastZero when it exceeds the products' grams.
        quote.couponGrams = std::min(*couponGrams, quote.totalGrams);
        grams = atLeastZero(down(grams - *couponGrams, 3));
        money = *couponMoney;
    }
    quote.gramsDue = express ? up(grams + quote.expressGrams, 3) : grams;
    if (express) money = up(money + quote.expressMoney, 3);
    // A total of 1000 at a price of 300, without coupon or express, makes gramsDue 3.333, but
    // covering rounds up to 3.334 and becomes goldForWhole.
    const Decimal covering = up(money / price, 3);
    quote.goldForWhole = covering > quote.gramsDue ? covering : quote.gramsDue;
    quote.netGrams = atLeastZero(down(quote.gramsDue - goldUsed, 3));
    // In that example 3.333 g of gold leaves no grams, so the 0.1 of money that the subtraction
    // would leave is dropped and goldTaken becomes 3.334.
    quote.netMoney =
        quote.netGrams.isZero() ? Decimal() : atLeastZero(down(money - down(goldUsed * price, 2), 3));
    quote.goldTaken = quote.netGrams.isZero() ? quote.goldForWhole : goldUsed;
    quote.valid = price.sign() > 0 && !quote.unitPrice.isNaN() && !quote.total.isNaN() &&
                  !quote.gramsDue.isNaN() && !quote.netMoney.isNaN() && !quote.netGrams.isNaN() &&
                  !quote.goldTaken.isNaN() && quote.unitPrice.sign() >= 0;
    return quote;
}

} // namespace gateway
