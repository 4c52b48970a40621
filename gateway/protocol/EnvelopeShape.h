#pragma once

#include "gateway/protocol/Answer.h"

#include <optional>
#include <string_view>

namespace gateway {

// The shape a request envelope may have, judged on its JSON text in one reading, before anything is
// built from it (and so before its signature is checked):
//  - Items. An item is a key of an object or an element of a list, at any depth. The header and the
//    body each hold at most kMostItems, and so does the rest of the envelope (its own members and
//    whatever lies in members other than the header and the body). The application's largest body
//    has 25 keys and its header 9.
//  - Lengths. Every key and value of the header and of the body is held to its TextLimits, with the
//    same refusal: a text by its own length, any other value by its JSON text as the serializer writes
//    it (every member counted as the text has it). The reading of a text stops at the first unit
//    beyond its limit, so an over-long value costs no more than one at the limit.
//  - Numbers. Every number, wherever it lies, is at most kMostNumberCharacters long as sent (sign,
//    point and exponent included): the longest paging number, a whole number of 64 bits
//    (18446744073709551615, -9223372036854775808), and no number the application sends comes near. A
//    longer one is refused as an over-long value of the header's or the body's key that holds it, or
//    of the part that does ("data" beside them), its reading stopped at its 21st character: the JSON
//    reader would take in every digit.
// The reading stops at the first item or unit beyond a limit, and refuses: of several values beyond
// their limits, the first in the text is the one refused. A text that is not JSON,
// not an envelope or nested too deep is left for the envelope's reading to refuse; so are values
// whose length only their parsed form tells (numbers that are not integers count one unit here).
class EnvelopeShape {
public:
    static constexpr size_t kMostItems = 100;
    static constexpr size_t kMostNumberCharacters = 20;

    // The refusal of the envelope in `dataField` of a request for `action`: 9003 naming the part
    // holding too many items ("header", "body" or "data"), or the refusal TextLimits gives for a key or
    // value beyond its limit (for a number beyond its own, too).
    static std::optional<Answer> check(std::string_view dataField, std::string_view action);
};

} // namespace gateway
