/*
 * Derives key bytes by having OpenSSL's PBKDF2 write into a string already sized to the requested
 * length.
 */
#include "platform/security/PBKDF2.h"

#include <openssl/evp.h>

#include <climits>

namespace security {

std::optional<std::string> pbkdf2HmacSha1(std::string_view password, std::string_view salt, int rounds,
                                          std::size_t keyLength) {
    // OpenSSL takes the key length as an int, so a longer one is refused before the cast below can
    // narrow it.
    if (rounds <= 0 || keyLength == 0 || keyLength > INT_MAX) return std::nullopt;
    std::string key(keyLength, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          rounds, EVP_sha1(), static_cast<int>(keyLength),
                          reinterpret_cast<unsigned char*>(key.data())) != 1)
        return std::nullopt;
    return key;
}

} // namespace security
