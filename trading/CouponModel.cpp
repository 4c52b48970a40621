/*
 * Turns one JSON coupon record into optional texts and derives from them the face value that a row
 * shows. Both factories go through initWithDic, which reads its keys with couponModelField, so a
 * key the record lacks stays unset. faceValueText then chooses its format by coupon type.
 */
#include "trading/CouponModel.h"

#include "core/AnswerFields.h"

#include "platform/decimal/Decimal.h"

namespace {

// A record that is not an object leaves the whole coupon unset instead of failing.
std::optional<std::string> couponModelField(const nlohmann::json& dic, const char* key) {
    if (!dic.is_object() || !dic.contains(key)) return std::nullopt;
    return AnswerFields::text(dic, key);
}

} // namespace

std::shared_ptr<CouponModel> CouponModel::initWithDic(const nlohmann::json& dic) {
    auto model = std::make_shared<CouponModel>();
    model->cId = couponModelField(dic, "id");
    model->name = couponModelField(dic, "name");
    model->productName = couponModelField(dic, "productName");
    model->couponType = couponModelField(dic, "couponType");
    model->costType = couponModelField(dic, "costType");
    model->time = couponModelField(dic, "time");
    model->fullCut = couponModelField(dic, "fullCut");
    model->reduction = couponModelField(dic, "reduction");
    model->discount = couponModelField(dic, "discount");
    model->cost = couponModelField(dic, "cost");
    model->content = couponModelField(dic, "content");
    model->realValue = couponModelField(dic, "realValue");
    model->favorableG = couponModelField(dic, "favorableG");
    return model;
}

std::shared_ptr<CouponModel> CouponModel::emptyCoupon() {
    // The JSON library reads a list of pairs that each begin with a text as an object, so this is
    // a record with three keys.
    return initWithDic({{"id", ""}, {"realValue", ""}, {"favorableG", ""}});
}

std::optional<std::string> CouponModel::faceValueText() const {
    const std::string type = couponType.value_or("");
    const std::string value = cost.value_or("");
    if (type == "3") {
        // The share paid, times ten, with two decimals: 0.95 is "9.50折".
        decimal::Decimal rate = decimal::Decimal::parse(value);
        // A cost that does not parse is replaced here, so that NaN never reaches the
        // multiplication.
        if (rate.isNaN()) rate = decimal::Decimal();
        return (rate * decimal::Decimal::fromInteger(10)).toFixed(2) + "折";
    }
    if (type == "2") {
        const std::string unit = costType.value_or("");
        // The cost is shown as it came, without rounding: "0.5" with cost type "0" gives "0.5克",
        // and "10" with no cost type gives "10元".
        return value + (unit == "克重" || unit == "0" ? "克" : "元");
    }
    return std::nullopt;
}
