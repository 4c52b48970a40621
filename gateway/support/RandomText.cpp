#include "gateway/support/RandomText.h"

#include <openssl/rand.h>

#include <random>
#include <vector>

namespace gateway {

namespace {

std::vector<unsigned char> randomBytes(int count) {
    std::vector<unsigned char> bytes(static_cast<size_t>(count));
    if (count > 0 && RAND_bytes(bytes.data(), count) != 1) {
        // The generator is not seeded: fall back to the kernel's source through the C++ library.
        std::random_device device;
        for (auto& byte : bytes)
            byte = static_cast<unsigned char>(device());
    }
    return bytes;
}

} // namespace

std::string randomHex(int byteCount) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : randomBytes(byteCount)) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    return text;
}

std::string randomDigits(int digitCount) {
    std::string text;
    // Rejection sampling keeps every digit equally likely.
    while (static_cast<int>(text.size()) < digitCount) {
        for (unsigned char byte : randomBytes(digitCount)) {
            if (byte < 250 && static_cast<int>(text.size()) < digitCount)
                text.push_back(static_cast<char>('0' + byte % 10));
        }
    }
    return text;
}

} // namespace gateway
