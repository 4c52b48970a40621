#pragma once

#include "gateway/protocol/Answer.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace gateway {

// How long the keys and values of a request may be, in UTF-16 units (the unit of the application's own
// text limits), checked for every action before it runs. The free texts a customer types in a body have
// limits fitting their use, each refused with its action's code and a message naming the field; every
// other value, of the body or the header (ids, numbers, codes, the fixed texts of the order forms, the
// device), and every key is at most kOtherUnits long. A value that is not a text (a number, a list, an
// object) is counted by its JSON text, in the same units. Nothing a screen sends comes near these limits.
// The envelope's text is held to the same limits before it is parsed (EnvelopeShape); this check of the
// parsed envelope answers the same refusals.
class TextLimits {
public:
    static constexpr size_t kOtherUnits = 200;

    // The refusal of the first key or value of the header, then of the body, beyond its limit, if any.
    static std::optional<Answer> check(const std::string& action, const nlohmann::json& header,
                                       const nlohmann::json& body);
    // The length of a value: a text's own, any other value's JSON text's.
    static size_t unitsOf(const nlohmann::json& value);

    // The longest a value of `field` may be: in the body of `action`, or in the header when `action`
    // is empty. Every key is at most kOtherUnits long.
    static size_t mostUnits(std::string_view action, std::string_view field);
    // The refusal of a value of `field` beyond mostUnits(action, field).
    static Answer valueTooLong(std::string_view action, std::string_view field);
    // The refusal of a key beyond kOtherUnits.
    static Answer keyTooLong();
};

} // namespace gateway
