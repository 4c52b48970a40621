/*
 * Turns the paging fields of a request body into a checked page and size, or into nothing when a
 * field breaks the rules. Both numbers go through one parser that brings huge values down to just
 * past a limit, so later arithmetic stays within range. Callers test outOfRange before they use
 * the offset.
 */
#include "gateway/support/Paging.h"

#include "gateway/protocol/Answer.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace gateway {

namespace {

// No list of the simulator comes near this many items; pages that would start beyond it are empty.
constexpr long long kMaxOffset = 1'000'000'000;

// The field as a whole number; `fallback` when absent or null, nothing when it is not a whole number.
std::optional<long long> wholeNumber(const nlohmann::json& body, const std::string& key, long long fallback) {
    if (!body.is_object()) return fallback;
    auto it = body.find(key);
    if (it == body.end() || it->is_null()) return fallback;
    if (it->is_number_integer()) {
        // An unsigned value above the range of long long could turn negative when converted, so it
        // is replaced by one just past the limit first.
        if (it->is_number_unsigned() && it->get<unsigned long long>() > kMaxOffset) return kMaxOffset + 1;
        return it->get<long long>();
    }
    if (!it->is_string()) return std::nullopt;
    const std::string& text = it->get_ref<const std::string&>();
    long long number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars reads on through all the digits even when the number overflows, so reaching the
    // end proves that the text was a whole number, only too large.
    if (error == std::errc::result_out_of_range && end == text.data() + text.size())
        return text.front() == '-' ? -1 : kMaxOffset + 1; // far out of range either way
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return number;
}

bool isGiven(const nlohmann::json& body, const std::string& key) {
    return body.is_object() && body.contains(key) && !body.at(key).is_null();
}

} // namespace

std::optional<Paging> Paging::read(const nlohmann::json& body, const Rules& rules) {
    if (rules.required && (!isGiven(body, rules.pageKey) || !isGiven(body, rules.sizeKey)))
        return std::nullopt;
    const std::optional<long long> page = wholeNumber(body, rules.pageKey, 1);
    const std::optional<long long> size =
        rules.sizeKey.empty() ? rules.defaultSize : wholeNumber(body, rules.sizeKey, rules.defaultSize);
    if (!page || !size || *size < 1 || *size > rules.maxSize) return std::nullopt;
    if (rules.pageFromOne && *page < 1) return std::nullopt;
    return Paging(*page, *size);
}

Paging::Rules Paging::pageAndSize(long long defaultSize, bool required) {
    Rules rules;
    rules.pageKey = "page";
    rules.sizeKey = "size";
    rules.defaultSize = defaultSize;
    rules.required = required;
    rules.pageFromOne = true;
    return rules;
}

std::optional<Paging> Paging::read(const nlohmann::json& body) {
    return read(body, Rules{});
}

Answer Paging::refusal() {
    return Answer::refuse(AnswerCode::kBadPaging, "分页参数不正确");
}

bool Paging::outOfRange() const {
    // Dividing avoids the overflow that multiplying could cause, and read has made sure that the
    // size is at least 1. With size 10, page 100000001 is still in range, while page 100000002 is
    // not.
    return m_page < 1 || m_page - 1 > kMaxOffset / m_size;
}

} // namespace gateway
