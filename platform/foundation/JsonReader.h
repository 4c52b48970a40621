#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace foundation {

// Parses JSON that comes from outside the process (answers, requests, files) without letting its shape
// reach the stack: a text nested deeper than `maxDepth` arrays and objects is refused before parsing,
// because copying, comparing or printing a value recurses once per level.
class JsonReader {
public:
    // Far beyond any answer, request or file the programs exchange.
    static constexpr int kMaxDepth = 256;

    // The parsed value, or a discarded value (is_discarded()) when the text is not JSON or too deep.
    static nlohmann::json parse(std::string_view text, int maxDepth = kMaxDepth);
    // How deep arrays and objects nest in a text (strings are skipped); stops counting past `limit`.
    static int nestingDepth(std::string_view text, int limit);
};

} // namespace foundation
