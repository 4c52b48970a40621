#pragma once

#include "gateway/protocol/Answer.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace gateway {

// How long the values of a request body may be, in UTF-16 units (the unit of the application's own text
// limits), checked for every action before it runs. The free texts a customer types have limits fitting
// their use, each refused with its action's code and a message naming the field; every other value of
// any action (ids, numbers, codes, the fixed texts of the order forms) is at most kOtherUnits long, a
// value that is not a text counted by its JSON text. Nothing a screen sends comes near these limits.
class TextLimits {
public:
    static constexpr size_t kOtherUnits = 200;

    // The refusal of the first value of `body` beyond its limit, if any.
    static std::optional<Answer> check(const std::string& action, const nlohmann::json& body);
};

} // namespace gateway
