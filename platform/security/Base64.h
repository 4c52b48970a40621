#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace security {

// Base64 of RFC 4648 with the standard alphabet, "=" padding and no line breaks.
std::string base64Encode(std::string_view bytes);

// The same without "=" padding: the last group has only the characters it needs.
std::string base64EncodeUnpadded(std::string_view bytes);

// Strict decoding: standard alphabet only, length a multiple of four, "=" only as the padding of the
// last group, and unused bits of the last group zero (the one canonical form). Nothing on any other text.
std::optional<std::string> base64Decode(std::string_view text);

// Lenient decoding: white space and "=" are skipped wherever they stand; any other byte outside the
// alphabet, or a single character left over at the end, gives nothing.
std::optional<std::string> base64DecodeLenient(std::string_view text);

} // namespace security
