#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace security {

// AES block ciphers with PKCS#7 padding. Keys, vectors and data are raw bytes. A key or vector of the
// wrong length, or data that does not decrypt (bad padding, length not a multiple of the block), gives
// nothing.
class AES {
public:
    static constexpr std::size_t kBlockSize = 16;
    static constexpr std::size_t kKeySize128 = 16;
    static constexpr std::size_t kKeySize256 = 32;

    // AES-256 in CBC mode: a 32-byte key and a 16-byte initialisation vector.
    static std::optional<std::string> encrypt256CBC(std::string_view plain, std::string_view key,
                                                    std::string_view vector);
    static std::optional<std::string> decrypt256CBC(std::string_view cipher, std::string_view key,
                                                    std::string_view vector);

    // AES-128 in ECB mode (no vector): a 16-byte key.
    static std::optional<std::string> encrypt128ECB(std::string_view plain, std::string_view key);
    static std::optional<std::string> decrypt128ECB(std::string_view cipher, std::string_view key);
};

} // namespace security
