/*
 * Encrypts and decrypts whole byte strings through OpenSSL's EVP interface. The public methods
 * only choose the cipher and direction; `runCipher` checks the lengths, then runs init, update and
 * final in that order on a fresh context. A failure at any step gives nothing, and no state is
 * shared between calls.
 */
#include "platform/security/AES.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace security {

namespace {

// Lets a `unique_ptr` own the context, so each early return in `runCipher` frees it.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// One whole encryption or decryption through the EVP interface; the output buffer is the input length
// plus one block, as the padding needs at most one block more.
std::optional<std::string> runCipher(const EVP_CIPHER* cipher, bool encrypting, std::string_view input,
                                     std::string_view key, std::string_view vector) {
    // EVP gets a bare pointer and reads as many key bytes as the cipher needs, so a shorter key
    // would be read past its end.
    if (key.size() != static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher))) return std::nullopt;
    // ECB has a vector length of 0, so there only an empty vector passes.
    if (vector.size() != static_cast<std::size_t>(EVP_CIPHER_get_iv_length(cipher))) return std::nullopt;
    // EVP counts in `int`. Keeping one block in reserve lets the padded output length fit as well.
    if (input.size() > INT_MAX - AES::kBlockSize) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const auto* vectorBytes =
        vector.empty() ? nullptr : reinterpret_cast<const unsigned char*>(vector.data());
    // EVP pads by default, so no call here turns padding on.
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, keyBytes, vectorBytes, encrypting ? 1 : 0) != 1)
        return std::nullopt;
    std::string output(input.size() + AES::kBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int finalWritten = 0;
    // Final writes after the bytes Update produced. When decrypting, bad padding or an incomplete
    // last block is reported here.
    if (EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) return std::nullopt;
    // Cuts the unused tail: 20 plain bytes get a 36-byte buffer, Update and Final write 16 each,
    // and 32 remain.
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
    return output;
}

} // namespace

std::optional<std::string> AES::encrypt256CBC(std::string_view plain, std::string_view key,
                                              std::string_view vector) {
    return runCipher(EVP_aes_256_cbc(), true, plain, key, vector);
}

std::optional<std::string> AES::decrypt256CBC(std::string_view cipher, std::string_view key,
                                              std::string_view vector) {
    return runCipher(EVP_aes_256_cbc(), false, cipher, key, vector);
}

std::optional<std::string> AES::encrypt128ECB(std::string_view plain, std::string_view key) {
    return runCipher(EVP_aes_128_ecb(), true, plain, key, {});
}

std::optional<std::string> AES::decrypt128ECB(std::string_view cipher, std::string_view key) {
    return runCipher(EVP_aes_128_ecb(), false, cipher, key, {});
}

} // namespace security
