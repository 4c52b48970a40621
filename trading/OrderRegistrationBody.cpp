/*
 * Builds the JSON bodies for placing gold orders. The short form starts from the shared keys in
 * common, and the current-gold and fixed-term builders add their own; the long form is written out
 * in one piece from the values a purchase form has collected. Nothing is kept between calls, but
 * the device address, and for the long form the user and device token, are read at the moment of
 * building. A body should therefore be built when the order is sent.
 */
#include "trading/OrderRegistrationBody.h"

#include "core/UntitlyFile.h"
#include "core/UserInfo.h"

nlohmann::json OrderRegistrationBody::common(const std::string& buyType, const std::string& goldPrice,
                                             const std::string& couponId, const std::string& netMoney,
                                             const std::string& productText) {
    // A list made only of pairs that start with a text becomes a JSON object, so each new entry
    // must keep that shape.
    return {{"buyType", buyType},
            {"goldPrice", goldPrice},
            {"couponId", couponId},
            {"netMoney", netMoney},
            {"userip", UntitlyFile::deviceIPAdress()},
            {"productname", productText},
            {"productdesc", productText}};
}

nlohmann::json OrderRegistrationBody::currentGold(const std::string& goldPrice,
                                                  const std::string& buyCastPriceType,
                                                  const std::string& buyPrice, const std::string& couponId,
                                                  const std::string& netMoney) {
    // The builder fixes the buy type together with its product text, so a caller cannot mix the
    // two kinds.
    nlohmann::json body = common("1", goldPrice, couponId, netMoney, kCurrentGoldProduct);
    body["buyCastPriceType"] = buyCastPriceType;
    body["buyPrice"] = buyPrice;
    return body;
}

nlohmann::json OrderRegistrationBody::termGold(const std::string& goldPrice,
                                               const std::string& buyCastPriceType,
                                               const std::string& buyPrice, const std::string& couponId,
                                               const std::optional<std::string>& activeGoldNum,
                                               const std::string& netMoney, const std::string& termGoldId) {
    nlohmann::json body = common("2", goldPrice, couponId, netMoney, kTermGoldProduct);
    body["buyCastPriceType"] = buyCastPriceType;
    body["buyPrice"] = buyPrice;
    // An unset value leaves the key out, whereas an empty text would still be sent under it.
    if (activeGoldNum) body["activeGoldNum"] = *activeGoldNum;
    body["termGoldId"] = termGoldId;
    return body;
}

nlohmann::json OrderRegistrationBody::longBody(const LongBodyValues& values) {
    const UserInfo& info = UserInfo::shared();
    // All keys are present in each long body, with an empty text where a form set nothing, unlike
    // the short form that drops unused keys. The original and current price carry the same value,
    // so a coupon shows only in the money and the coupon id.
    return {{"buyType", values.buyType},
            {"goldPrice", values.goldPrice},
            {"originalPrice", values.originalPrice},
            {"currentPrice", values.originalPrice},
            {"goldNum", values.goldNum},
            {"activeGoldNum", values.activeGoldNum},
            {"money", values.money},
            {"couponId", values.couponId},
            {"isUserProductZk", ""},
            {"productId", values.productId},
            {"takeType", ""},
            {"addressId", ""},
            {"sxfRate", values.sxfRate},
            {"amount", "1"},
            {"productname", values.productText},
            {"productdesc", values.productText},
            {"identitytype", "1"},
            {"identityid", info.m_userid},
            {"terminaltype", "0"},
            {"terminalid", info.m_deviceToken},
            {"userip", UntitlyFile::deviceIPAdress()},
            {"fcallbackurl", "END_URL_FLAG"}};
}
