/*
 * Encrypts text into Base64 and back under a key derived from the settings. Encryption derives the
 * key, encrypts, then encodes; decryption runs the steps in reverse. Both directions need the same
 * pass phrase, salt and vector, so changing one leaves earlier ciphertext unreadable.
 */
#include "core/DataAES256.h"

#include "core/UnicodeText.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Settings.h"
#include "platform/security/AES.h"
#include "platform/security/Base64.h"
#include "platform/security/PBKDF2.h"

namespace {

// Part of the key derivation: another count gives another key for the same pass phrase.
constexpr int kKeyRounds = 10000;

const foundation::Settings* settings() {
    return foundation::Environment::current().settings.get();
}

// Nothing is cached, so each call repeats all the rounds.
std::optional<std::string> settingsKey() {
    if (!settings()) return std::nullopt;
    return DataAES256::AESKeyForPassword(settings()->cipherPassPhrase);
}

} // namespace

std::optional<std::string> DataAES256::AESKeyForPassword(std::string_view password) {
    if (!settings()) return std::nullopt;
    return security::pbkdf2HmacSha1(password, settings()->cipherSalt, kKeyRounds, security::AES::kKeySize256);
}

std::optional<std::string> DataAES256::AES256EncryptWithPlainText(std::string_view plainText) {
    auto key = settingsKey();
    // Also guards the `settings()` dereference below, since there is no key without settings.
    if (!key) return std::nullopt;
    auto cipher = security::AES::encrypt256CBC(plainText, *key, settings()->cipherVector);
    if (!cipher) return std::nullopt;
    return security::base64Encode(*cipher);
}

std::optional<std::string> DataAES256::AES256DecryptWithCiphertext(std::string_view ciphertext) {
    auto data = dataWithBase64EncodedString(ciphertext);
    auto key = settingsKey();
    if (!data || !key) return std::nullopt;
    auto plain = security::AES::decrypt256CBC(*data, *key, settings()->cipherVector);
    // Bytes decrypted under a wrong key can still end in valid padding; this check rejects those
    // that are not UTF-8.
    if (!plain || !UnicodeText::isValidUTF8(*plain)) return std::nullopt;
    return plain;
}

std::optional<std::string> DataAES256::dataWithBase64EncodedString(std::string_view text) {
    return security::base64DecodeLenient(text);
}

std::string DataAES256::base64Encoding(std::string_view data) {
    return security::base64Encode(data);
}
