#include "trading/OrderRegistrationBody.h"

#include "core/UntitlyFile.h"

nlohmann::json OrderRegistrationBody::common(const std::string& buyType, const std::string& goldPrice,
                                             const std::string& couponId, const std::string& netMoney,
                                             const std::string& productText) {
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
    nlohmann::json body = common("1", goldPrice, couponId, netMoney, kCurrentGoldProduct);
    body["buyCastPriceType"] = buyCastPriceType;
    body["buyPrice"] = buyPrice;
    return body;
}
