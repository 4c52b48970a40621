#include "gateway/protocol/EnvelopeShape.h"

#include "platform/foundation/JsonReader.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <vector>

namespace gateway {

namespace {

using Json = nlohmann::json;

// The parts items are counted in, with the names a refusal gives them.
enum class EnvelopePart { Data, Header, Body };
constexpr std::array<const char*, 3> kEnvelopePartNames{"data", "header", "body"};

// Counts items as the parser meets them, building nothing, and stops the parser at the first item
// beyond the limit (or at a nesting deeper than any envelope may have, which the reading refuses).
class EnvelopeItemCounter final : public nlohmann::json_sax<Json> {
public:
    std::optional<EnvelopePart> overflow;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return value() && open(false); }
    bool start_array(std::size_t) override { return value() && open(true); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool key(string_t& name) override {
        if (m_inList.size() == 1) {
            m_part = name == "header" ? EnvelopePart::Header
                     : name == "body" ? EnvelopePart::Body
                                      : EnvelopePart::Data;
            return count(EnvelopePart::Data);
        }
        return count(m_part);
    }

private:
    // A value is an item when a list holds it; in an object its key was counted.
    bool value() {
        if (m_inList.empty() || !m_inList.back()) return true;
        return count(m_inList.size() == 1 ? EnvelopePart::Data : m_part);
    }
    bool open(bool list) {
        m_inList.push_back(list);
        return m_inList.size() <= static_cast<std::size_t>(foundation::JsonReader::kMaxDepth);
    }
    bool close() {
        m_inList.pop_back();
        return true;
    }
    bool count(EnvelopePart part) {
        if (++m_items[static_cast<std::size_t>(part)] <= EnvelopeShape::kMostItems) return true;
        overflow = part;
        return false;
    }

    std::vector<bool> m_inList; // the open objects and lists, outermost first: true for a list
    EnvelopePart m_part = EnvelopePart::Data;
    std::array<std::size_t, 3> m_items{};
};

} // namespace

std::optional<Answer> EnvelopeShape::check(std::string_view dataField) {
    EnvelopeItemCounter counter;
    Json::sax_parse(dataField.begin(), dataField.end(), &counter);
    if (!counter.overflow) return std::nullopt;
    return Answer::refuse(AnswerCode::kValueTooLong,
                          std::string("输入内容过多：") +
                              kEnvelopePartNames[static_cast<size_t>(*counter.overflow)] + "最多" +
                              std::to_string(kMostItems) + "项");
}

} // namespace gateway
