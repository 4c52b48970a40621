#pragma once

#include <optional>
#include <string>
#include <string_view>

// Encryption of texts with AES-256 in CBC mode under the cipher settings (pass phrase, salt and
// initialisation vector), and Base64 of data. Nothing in the application encrypts with it yet.
class DataAES256 {
public:
    // The 32-byte key: PBKDF2 with HMAC-SHA1, 10000 rounds, over the pass phrase with the salt of the
    // settings.
    static std::optional<std::string> AESKeyForPassword(std::string_view password);
    // Base64 of the text's UTF-8 bytes encrypted (PKCS#7 padding) with the key of the settings' pass
    // phrase and the settings' vector; nothing when encryption fails.
    static std::optional<std::string> AES256EncryptWithPlainText(std::string_view plainText);
    // The text that `AES256EncryptWithPlainText` encrypted; nothing when the Base64, the decryption or
    // the UTF-8 fails.
    static std::optional<std::string> AES256DecryptWithCiphertext(std::string_view ciphertext);
    // Base64 decoding that skips white space and "="; nothing on any other character outside the
    // alphabet or a single character left over; empty data for an empty text.
    static std::optional<std::string> dataWithBase64EncodedString(std::string_view text);
    // Base64 with "=" padding; the empty text for empty data.
    static std::string base64Encoding(std::string_view data);
};
