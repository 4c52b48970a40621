#pragma once

#include <string>
#include <string_view>

namespace security {

// MD5 digest of every byte given (embedded NULs included), as 32 lower-case hexadecimal digits.
std::string md5Hex(std::string_view bytes);

// The raw 16-byte MD5 digest of the bytes.
std::string md5Digest(std::string_view bytes);

// Lower-case hexadecimal text of the bytes, two digits per byte.
std::string hexEncode(std::string_view bytes);

} // namespace security
