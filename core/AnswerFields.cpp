/*
 * Reads fields of a JSON answer without throwing on a missing key or a wrong type. The keyed
 * readers share one lookup that gives a pointer or null, and the typed ones check the type before
 * they take the value. Fallbacks returned by reference are function-local statics, so they outlive
 * the call.
 */
#include "core/AnswerFields.h"

#include <charconv>
#include <climits>
#include <optional>

namespace {

const nlohmann::json* answerField(const nlohmann::json& dic, std::string_view key) {
    if (!dic.is_object()) return nullptr;
    auto it = dic.find(key);
    if (it == dic.end()) return nullptr;
    return &*it;
}

std::optional<long long> integerOf(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_unsigned()) {
        auto number = value.get<unsigned long long>();
        if (number > static_cast<unsigned long long>(LLONG_MAX)) return std::nullopt;
        return static_cast<long long>(number);
    }
    if (value.is_number_float()) {
        // NaN fails both comparisons, so the negated test below turns it away along with values
        // out of range.
        double number = value.get<double>();
        // Outside the range of long long the conversion itself would be undefined.
        if (!(number >= -0x1p63 && number < 0x1p63)) return std::nullopt;
        // The round trip through long long drops a fraction, so 2.0 gives 2 while 2.5 gives
        // nothing.
        if (number != static_cast<double>(static_cast<long long>(number))) return std::nullopt;
        return static_cast<long long>(number);
    }
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    long long number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be the number: "12" passes, "12a" stops before the end, " 12" and "+12"
    // fail because from_chars skips neither space nor plus, and a number too large for long long
    // sets the error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return number;
}

} // namespace

const nlohmann::json& AnswerFields::emptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

const nlohmann::json& AnswerFields::emptyList() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

std::string AnswerFields::text(const nlohmann::json& dic, std::string_view key) {
    const nlohmann::json* value = answerField(dic, key);
    if (value == nullptr) return {};
    if (value->is_string()) return value->get<std::string>();
    // The number is written as JSON would write it: 5 gives "5" and 1.50 gives "1.5".
    if (value->is_number()) return value->dump();
    return {};
}

const nlohmann::json& AnswerFields::value(const nlohmann::json& dic, std::string_view key) {
    static const nlohmann::json null;
    const nlohmann::json* value = answerField(dic, key);
    return value != nullptr ? *value : null;
}

const nlohmann::json& AnswerFields::object(const nlohmann::json& dic, std::string_view key) {
    const nlohmann::json* value = answerField(dic, key);
    return value != nullptr && value->is_object() ? *value : emptyObject();
}

const nlohmann::json& AnswerFields::list(const nlohmann::json& dic, std::string_view key) {
    const nlohmann::json* value = answerField(dic, key);
    return value != nullptr && value->is_array() ? *value : emptyList();
}

const nlohmann::json& AnswerFields::asObject(const nlohmann::json& value) {
    return value.is_object() ? value : emptyObject();
}

bool AnswerFields::has(const nlohmann::json& dic, std::string_view key) {
    const nlohmann::json* value = answerField(dic, key);
    return value != nullptr && !value->is_null();
}

long long AnswerFields::integer(const nlohmann::json& dic, std::string_view key, long long fallback) {
    const nlohmann::json* value = answerField(dic, key);
    if (value == nullptr) return fallback;
    return integerOf(*value).value_or(fallback);
}

long long AnswerFields::respCode(const nlohmann::json& answer) {
    // A missing header becomes the empty object, so the second lookup falls back to 0. A text code
    // loses leading zeros: "0101" gives 101.
    return integer(object(answer, "header"), "respCode", 0);
}
