/*
 * Works out in the constructor what a coupon takes off an order, in grams and in money, by one of
 * three paths: unreadable coupon, amount in yuan, or grams and discounts.
 */
#include "gateway/orders/CouponFigures.h"

#include "gateway/orders/OrderAmounts.h"
#include "gateway/store/CouponRecords.h"

namespace gateway {

using decimal::Decimal;

CouponFigures::CouponFigures(const Coupon& coupon, const Decimal& grams, const Decimal& money,
                             const Decimal& price) {
    const Decimal cost = Decimal::parse(coupon.cost);
    const Decimal one = Decimal::fromInteger(1);
    if (cost.isNaN() || cost.sign() < 0 || price.sign() <= 0 ||
        (coupon.couponType == "3" && (cost.sign() <= 0 || cost.compare(one) > 0)) ||
        (coupon.couponType != "2" && coupon.couponType != "3")) {
        m_valid = false;
        // The order's full money stays due, so a caller must ask isValid() to tell this from a
        // real result.
        m_realValue = money;
        return;
    }
    if (coupon.couponType == "2" && coupon.costType != "0") {
        const Decimal off = OrderAmounts::least(cost, money);
        // 100 yuan off at a price of 600 gives 0.1666…, rounded up to 0.167 g.
        m_favorableG = OrderAmounts::least(grams, OrderAmounts::up(off / price, 3));
        m_realValue = money - off;
        return;
    }
    m_favorableG = coupon.couponType == "3" ? OrderAmounts::down(grams * (one - cost), 3)
                                            : OrderAmounts::least(cost, grams);
    // With no grams left, nothing is due: 0.166 g at 600 is 99.60, which would leave 0.40 of a
    // money of 100.
    if (m_favorableG == grams) {
        m_realValue = Decimal();
        return;
    }
    m_realValue = OrderAmounts::most(Decimal(), money - OrderAmounts::down(m_favorableG * price, 2));
}

} // namespace gateway
