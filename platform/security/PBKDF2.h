#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace security {

// PBKDF2 of PKCS #5 v2.0 with HMAC-SHA1: `keyLength` bytes derived from the password bytes and the
// salt in `rounds` iterations. Nothing when the rounds or the length are not positive.
std::optional<std::string> pbkdf2HmacSha1(std::string_view password, std::string_view salt, int rounds,
                                          std::size_t keyLength);

} // namespace security
