#include "platform/security/MD5.h"

#include <openssl/evp.h>

namespace security {

namespace {

// The digest's implementation, looked up in the provider once rather than on every call (a lookup
// takes locks that threads signing side by side contend for). Kept for the life of the process.
const EVP_MD* md5Algorithm() {
    static const EVP_MD* algorithm = [] {
        const EVP_MD* fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
        return fetched ? fetched : EVP_md5();
    }();
    return algorithm;
}

} // namespace

std::string md5Digest(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, md5Algorithm(), nullptr) != 1) return {};
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string hexEncode(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    return text;
}

std::string md5Hex(std::string_view bytes) {
    return hexEncode(md5Digest(bytes));
}

} // namespace security
