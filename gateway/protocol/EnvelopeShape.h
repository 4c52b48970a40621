#pragma once

#include "gateway/protocol/Answer.h"

#include <optional>
#include <string_view>

namespace gateway {

// How many items a request envelope may hold, checked on its JSON text before anything is built from
// it. An item is a key of an object or an element of a list, at any depth. The header and the body
// each hold at most kMostItems, and so does the rest of the envelope (its own members and whatever
// lies in members other than the header and the body). The application's largest body has 25 keys and
// its header 9. Only the count is judged here: a text that is not JSON, not an envelope or nested too
// deep is left for the envelope's reading to refuse.
class EnvelopeShape {
public:
    static constexpr size_t kMostItems = 100;

    // The refusal (9003, naming the part: "header", "body" or "data") of an envelope holding too many
    // items. The reading stops at the first item beyond the limit.
    static std::optional<Answer> check(std::string_view dataField);
};

} // namespace gateway
