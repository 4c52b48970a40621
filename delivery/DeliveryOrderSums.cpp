/*
 * Works out what a delivery order costs in grams and money, with current gold, coupon and express
 * taken into account. Nothing is cached: each method recomputes from the ones before it, so a
 * changed coupon or express choice shows in the next call. Failed arithmetic travels on as the
 * text "NaN", which isComputable looks for. The product is held by reference and must outlive this
 * object.
 */
#include "delivery/DeliveryOrderSums.h"

#include "delivery/GetGoldDetailModel.h"

#include "core/YTDecimalObject.h"
#include "platform/decimal/Decimal.h"

namespace {

constexpr unsigned kDeliveryOrderSumsDown = 1;
constexpr unsigned kDeliveryOrderSumsUp = 2;

using decimal::Decimal;

// The text itself, or "0" when it reads as a number below zero.
std::string atLeastZero(const std::string& text) {
    const Decimal value = Decimal::parse(text);
    return !value.isNaN() && value.sign() < 0 ? "0" : text;
}

bool isNumber(const std::string& text) {
    return !Decimal::parse(text).isNaN();
}

} // namespace

DeliveryOrderSums::DeliveryOrderSums(const GetGoldDetailModel& product, std::string productNum,
                                     std::string nowPrice, std::string activeGold)
    : m_product(product), m_productNum(std::move(productNum)), m_nowPrice(std::move(nowPrice)),
      m_activeGold(std::move(activeGold)) {}

std::string DeliveryOrderSums::productPrice() const {
    return m_product.productPrice(m_nowPrice);
}

std::string DeliveryOrderSums::totalProductPrice() const {
    return YTDecimalObject::multiplyWithFirstString(m_productNum, productPrice(), kDeliveryOrderSumsUp, 2);
}

std::string DeliveryOrderSums::totalProductGram() const {
    // Rounded down: 1000 at a price of 480 is 2.083 g.
    return YTDecimalObject::divideWithFirstString(totalProductPrice(), m_nowPrice, kDeliveryOrderSumsDown, 3);
}

std::string DeliveryOrderSums::expressageMoney() const {
    // Insurance is charged per piece but carriage once per order: two pieces at 10 plus carriage
    // 15 make 35.
    const std::string insurance =
        YTDecimalObject::multiplyWithFirstString(m_productNum, m_product.Insureance, kDeliveryOrderSumsUp, 2);
    return YTDecimalObject::addWithFirstString(insurance, m_product.carriage, kDeliveryOrderSumsUp, 2);
}

std::string DeliveryOrderSums::expressageGram() const {
    return YTDecimalObject::divideWithFirstString(expressageMoney(), m_nowPrice, kDeliveryOrderSumsUp, 3);
}

std::string DeliveryOrderSums::gramsBeforeCurrentGold() const {
    std::string grams = totalProductGram();
    if (hasCoupon())
        grams =
            YTDecimalObject::subtractWithFirstString(grams, m_coupon.favorableG, kDeliveryOrderSumsDown, 3);
    // Floored before express is added, so a surplus coupon cannot pay the express fee: 2.083 − 3
    // gives 0, and 0.073 g of express is still due.
    grams = atLeastZero(grams);
    if (m_express)
        grams = YTDecimalObject::addWithFirstString(grams, expressageGram(), kDeliveryOrderSumsUp, 3);
    return grams;
}

std::string DeliveryOrderSums::maxUseGold() const {
    const std::string grams = gramsBeforeCurrentGold();
    return Decimal::parse(m_activeGold).compare(Decimal::parse(grams)) > 0 ? grams : m_activeGold;
}

std::string DeliveryOrderSums::netGram(const std::string& used) const {
    return atLeastZero(
        YTDecimalObject::subtractWithFirstString(gramsBeforeCurrentGold(), used, kDeliveryOrderSumsDown, 3));
}

std::string DeliveryOrderSums::netMoney(const std::string& used) const {
    // The coupon's realValue takes the place of the products' total; it is not subtracted from it.
    std::string money = hasCoupon() ? m_coupon.realValue : totalProductPrice();
    if (m_express)
        money = YTDecimalObject::addWithFirstString(money, expressageMoney(), kDeliveryOrderSumsUp, 3);
    const std::string grams = netGram(used);
    if (grams == "NaN" || money == "NaN") return "NaN";
    // Grams and money are rounded separately, so grams decide when all is paid. With 1000 at 480
    // and 2.083 g used, the money alone would leave 1000 − 999.84 = 0.16.
    if (grams == "0") return "0";
    const std::string paidInGold =
        YTDecimalObject::multiplyWithFirstString(used, m_nowPrice, kDeliveryOrderSumsDown, 2);
    return atLeastZero(
        YTDecimalObject::subtractWithFirstString(money, paidInGold, kDeliveryOrderSumsDown, 3));
}

bool DeliveryOrderSums::isComputable(const std::string& used) const {
    const Decimal price = Decimal::parse(m_nowPrice);
    // The price is a divisor in the sums below, so it is checked first.
    if (price.isNaN() || price.sign() <= 0) return false;
    for (const std::string& sum : {totalProductPrice(), totalProductGram(), gramsBeforeCurrentGold(),
                                   maxUseGold(), netGram(used), netMoney(used)})
        if (!isNumber(sum)) return false;
    return true;
}
