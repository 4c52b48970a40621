#include "trading/CouponModel.h"

#include "core/AnswerFields.h"

#include "platform/decimal/Decimal.h"

namespace {

std::optional<std::string> field(const nlohmann::json& dic, const char* key) {
    if (!dic.is_object() || !dic.contains(key)) return std::nullopt;
    return AnswerFields::text(dic, key);
}

} // namespace

std::shared_ptr<CouponModel> CouponModel::initWithDic(const nlohmann::json& dic) {
    auto model = std::make_shared<CouponModel>();
    model->cId = field(dic, "id");
    model->name = field(dic, "name");
    model->productName = field(dic, "productName");
    model->couponType = field(dic, "couponType");
    model->costType = field(dic, "costType");
    model->time = field(dic, "time");
    model->fullCut = field(dic, "fullCut");
    model->reduction = field(dic, "reduction");
    model->discount = field(dic, "discount");
    model->cost = field(dic, "cost");
    model->content = field(dic, "content");
    model->realValue = field(dic, "realValue");
    model->favorableG = field(dic, "favorableG");
    return model;
}

std::shared_ptr<CouponModel> CouponModel::emptyCoupon() {
    return initWithDic({{"id", ""}, {"realValue", ""}, {"favorableG", ""}});
}

std::optional<std::string> CouponModel::faceValueText() const {
    const std::string type = couponType.value_or("");
    const std::string value = cost.value_or("");
    if (type == "3") {
        // The share paid, times ten, with two decimals: 0.95 is "9.50折".
        decimal::Decimal rate = decimal::Decimal::parse(value);
        if (rate.isNaN()) rate = decimal::Decimal();
        return (rate * decimal::Decimal::fromInteger(10)).toFixed(2) + "折";
    }
    if (type == "2") {
        const std::string unit = costType.value_or("");
        return value + (unit == "克重" || unit == "0" ? "克" : "元");
    }
    return std::nullopt;
}
