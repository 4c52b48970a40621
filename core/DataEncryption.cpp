#include "core/DataEncryption.h"

#include "platform/security/AES.h"
#include "platform/security/Base64.h"

namespace {

// The 16 key bytes: the key text up to its first NUL, cut to 16 bytes and filled with zeros.
std::string keyBytes(std::string_view key) {
    std::string bytes(key.substr(0, key.find('\0')).substr(0, security::AES::kKeySize128));
    bytes.resize(security::AES::kKeySize128, '\0');
    return bytes;
}

} // namespace

std::optional<std::string> DataEncryption::AES256EncryptWithKey(std::string_view data, std::string_view key) {
    return security::AES::encrypt128ECB(data, keyBytes(key));
}

std::optional<std::string> DataEncryption::AES256DecryptWithKey(std::string_view data, std::string_view key) {
    return security::AES::decrypt128ECB(data, keyBytes(key));
}

std::string DataEncryption::newStringInBase64FromData(std::string_view data) {
    return security::base64EncodeUnpadded(data);
}

std::string DataEncryption::base64encode(std::string_view text) {
    return security::base64Encode(text);
}
