/*
 * Turns a typed weight or amount into grams and money, and decides whether a coupon may serve an
 * order. Rounding goes against the buyer both ways: money is rounded up when grams are typed, and
 * grams are rounded down when money is typed.
 */
#include "gateway/orders/PurchaseAmount.h"

#include "gateway/orders/CouponFigures.h"
#include "gateway/orders/OrderAmounts.h"
#include "gateway/store/CouponRecords.h"

namespace gateway {

using namespace AnswerCode;
using decimal::Decimal;

namespace {

const Decimal kLeastGrams = Decimal::parse("0.001");
const Decimal kMostGrams = Decimal::fromInteger(1000);
const Decimal kMostMoney = Decimal::fromInteger(100000);

Answer refuse(const char* message) {
    return Answer::refuse(kBadOrderAmount, message);
}

} // namespace

std::variant<PurchaseAmount, Answer> PurchaseAmount::read(const std::string& castPriceType,
                                                          const std::string& input, const Decimal& price) {
    PurchaseAmount purchase;
    purchase.castPriceType = castPriceType;
    purchase.input = input;
    if (castPriceType == "2") {
        std::optional<Decimal> grams = OrderAmounts::read(input, 3);
        if (!grams) return refuse("请输入正确的购买克重（最多三位小数）");
        if (grams->compare(kLeastGrams) < 0) return refuse("您购买的克重小于0.001克");
        if (grams->compare(kMostGrams) > 0) return refuse("单笔最多购买1000克");
        purchase.grams = *grams;
        // 1.234 g at 600.55 is 741.0787, charged as 741.08.
        purchase.money = OrderAmounts::up(*grams * price, 2);
        return purchase;
    }
    if (castPriceType == "1") {
        std::optional<Decimal> money = OrderAmounts::read(input, 2);
        if (!money) return refuse("请输入正确的购买金额（最多两位小数）");
        if (money->compare(kMostMoney) > 0) return refuse("单笔最多购买100000元");
        purchase.money = *money;
        // 100 yuan at 600 is 0.1666… g, credited as 0.166 g.
        purchase.grams = OrderAmounts::down(*money / price, 3);
        // The lower limit is tested on the rounded grams, so it also refuses a zero amount: 0.50
        // yuan at 600 rounds down to 0 g.
        if (purchase.grams.compare(kLeastGrams) < 0) return refuse("您购买的克重小于0.001克");
        return purchase;
    }
    return refuse("购买方式不正确");
}

std::optional<Answer> PurchaseAmount::checkCoupon(const Coupon& coupon, const std::string& productType,
                                                  const Decimal& money) {
    if (!coupon.servesProduct(productType)) return Answer::refuse(kBadCoupon, "该优惠券不适用于此产品");
    const Decimal least = Decimal::parse(coupon.minOrder);
    // A minimum that parses to NaN counts as no minimum, and an order exactly at the minimum
    // passes.
    if (!least.isNaN() && money.compare(least) < 0) {
        return Answer::refuse(kBadCoupon, "订单金额未满" + least.toString() + "元，不能使用该优惠券");
    }
    // Only the coupon's validity is asked here, so zero sums and a price of 1 will do.
    if (!CouponFigures(coupon, Decimal(), Decimal(), Decimal::fromInteger(1)).isValid())
        return Answer::refuse(kBadCoupon, "该优惠券不可用");
    return std::nullopt;
}

} // namespace gateway
