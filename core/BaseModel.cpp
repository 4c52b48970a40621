/*
 * Turns JSON values into record text: `stringValue` looks the key up, passes the value through
 * `isNull`, then converts it by kind.
 */
#include "core/BaseModel.h"

std::shared_ptr<BaseModel> BaseModel::initWithDic(const nlohmann::json& /*dic*/) {
    return std::make_shared<BaseModel>();
}

nlohmann::json BaseModel::isNull(const nlohmann::json& value) {
    return value.is_null() ? nlohmann::json("") : value;
}

std::string BaseModel::stringValue(const nlohmann::json& dic, const std::string& key) {
    if (!dic.is_object()) return {};
    auto it = dic.find(key);
    if (it == dic.end()) return {};
    nlohmann::json value = isNull(*it);
    if (value.is_string()) return value.get<std::string>();
    // Numbers take their JSON form, so 12.50 becomes "12.5"; a boolean falls through to the empty
    // text.
    if (value.is_number_integer() || value.is_number_unsigned() || value.is_number_float())
        return value.dump();
    return {};
}
