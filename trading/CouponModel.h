#pragma once

#include "core/BaseModel.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

// One coupon of a coupon list answer. A null value becomes the empty text; a missing key leaves the
// field unset. The empty coupon that the picker's "取消" hands back has `cId`, `realValue` and
// `favorableG` empty and nothing else set.
class CouponModel : public BaseModel {
public:
    static std::shared_ptr<CouponModel> initWithDic(const nlohmann::json& dic);
    // The empty coupon: no coupon chosen.
    static std::shared_ptr<CouponModel> emptyCoupon();

    std::optional<std::string> cId;         // "id"; empty: no coupon
    std::optional<std::string> name;        // "name"
    std::optional<std::string> productName; // "productName"
    std::optional<std::string> couponType;  // "couponType": "3" a discount, "2" an amount
    std::optional<std::string> costType;    // "costType": "0" or "克重" grams, else yuan
    std::optional<std::string> time;        // "time": the validity text
    std::optional<std::string> fullCut;     // "fullCut"
    std::optional<std::string> reduction;   // "reduction"
    std::optional<std::string> discount;    // "discount"
    std::optional<std::string> cost;        // "cost": the face value
    std::optional<std::string> content;     // "content": the condition text
    std::optional<std::string> realValue;   // "realValue": money still due after this coupon
    std::optional<std::string> favorableG;  // "favorableG": grams this coupon takes off

    // The texts of the list row: the face value ("9.50折", "0.5克", "10元") and the condition; nothing
    // for a coupon of another type.
    std::optional<std::string> faceValueText() const;
};
