#include "gateway/protocol/TextLimits.h"

#include "gateway/support/TextChecks.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace gateway {

namespace {

struct Limit {
    std::string_view action;
    std::string_view field;
    size_t units;
    int code;
    const char* message;
};

// The customer's own texts. The address form and its detail screen have no limits of their own; the
// feedback page stops at 300 units and the red-packet greeting at 20.
constexpr Limit kLimits[] = {
    {"person/addAddress", "name", 30, 1121, "收货人姓名最多30个字"},
    {"person/addAddress", "address", 150, 1121, "地址最多150个字"},
    {"person/addAddress", "postCode", 10, 1121, "邮编最多10个字"},
    {"person/modifyAddress", "name", 30, 1121, "收货人姓名最多30个字"},
    {"person/modifyAddress", "address", 150, 1121, "地址最多150个字"},
    {"person/modifyAddress", "postCode", 10, 1121, "邮编最多10个字"},
    {"customer/feedBack", "feedback", 300, AnswerCode::kFeedbackTooLong, "意见反馈不能超过300字"},
    {"redEnvelope/sendRedEnvelope", "remarks", 20, 1080, "祝福语最多20个字"},
};

const Limit* limitOf(std::string_view action, std::string_view field) {
    for (const Limit& limit : kLimits)
        if (limit.action == action && limit.field == field) return &limit;
    return nullptr;
}

// The refusal of the first key or value of `object` beyond its limit: the action's own limits when
// `action` is given, else only the limit of every other value.
std::optional<Answer> checkValues(std::string_view action, const nlohmann::json& object) {
    if (!object.is_object()) return std::nullopt;
    for (const auto& [field, value] : object.items()) {
        if (utf16Length(field) > TextLimits::kOtherUnits) return TextLimits::keyTooLong();
        if (TextLimits::unitsOf(value) > TextLimits::mostUnits(action, field))
            return TextLimits::valueTooLong(action, field);
    }
    return std::nullopt;
}

std::string textLimitsMost() {
    return "最多" + std::to_string(TextLimits::kOtherUnits) + "个字";
}

} // namespace

size_t TextLimits::unitsOf(const nlohmann::json& value) {
    return utf16Length(value.is_string() ? value.get_ref<const std::string&>() : value.dump());
}

size_t TextLimits::mostUnits(std::string_view action, std::string_view field) {
    const Limit* limit = action.empty() ? nullptr : limitOf(action, field);
    return limit ? limit->units : kOtherUnits;
}

Answer TextLimits::valueTooLong(std::string_view action, std::string_view field) {
    if (const Limit* limit = action.empty() ? nullptr : limitOf(action, field))
        return Answer::refuse(limit->code, limit->message);
    return Answer::refuse(AnswerCode::kValueTooLong,
                          "输入内容过长：" + std::string(field) + textLimitsMost());
}

Answer TextLimits::keyTooLong() {
    return Answer::refuse(AnswerCode::kValueTooLong, "输入内容过长，每项" + textLimitsMost());
}

std::optional<Answer> TextLimits::check(const std::string& action, const nlohmann::json& header,
                                        const nlohmann::json& body) {
    if (std::optional<Answer> refusal = checkValues({}, header)) return refusal;
    return checkValues(action, body);
}

} // namespace gateway
