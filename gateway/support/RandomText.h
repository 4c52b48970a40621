#pragma once

#include <string>

namespace gateway {

// Random texts from the operating system's cryptographic generator (session tokens, SMS codes, ids).
std::string randomHex(int byteCount);
std::string randomDigits(int digitCount);

} // namespace gateway
