#include "platform/security/MD5.h"

#include <openssl/evp.h>

#include <memory>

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

struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// A digest context per thread, reset for each digest rather than allocated and freed each time.
EVP_MD_CTX* threadContext() {
    thread_local std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    return context.get();
}

} // namespace

std::string md5Digest(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_MD_CTX* context = threadContext();
    if (!context || EVP_DigestInit_ex2(context, md5Algorithm(), nullptr) != 1 ||
        EVP_DigestUpdate(context, bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context, digest, &length) != 1)
        return {};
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
