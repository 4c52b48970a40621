#pragma once

#include <optional>
#include <string>
#include <string_view>

// Encryption of data with AES in ECB mode under a key text, and Base64 helpers. Nothing in the
// application encrypts with it yet.
class DataEncryption {
public:
    // AES-128-ECB with PKCS#7 padding; the key is the first 16 bytes of the key text's UTF-8 form (up
    // to a NUL), zero-filled when shorter. Nothing when encryption fails.
    static std::optional<std::string> AES256EncryptWithKey(std::string_view data, std::string_view key);
    // The reverse; nothing when the data does not decrypt.
    static std::optional<std::string> AES256DecryptWithKey(std::string_view data, std::string_view key);
    // Base64 without "=" padding; the empty text for empty data.
    static std::string newStringInBase64FromData(std::string_view data);
    // Base64 with "=" padding of the text's UTF-8 bytes.
    static std::string base64encode(std::string_view text);
};
