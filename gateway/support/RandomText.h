#pragma once

#include <string>

namespace gateway {

// Random texts from the operating system's cryptographic generator: session and payment tokens, SMS
// codes, and the ids of an unseeded IdDraws.
std::string randomHex(int byteCount);
std::string randomDigits(int digitCount);

} // namespace gateway
