/*
 * Checks AES in CBC and ECB modes and PBKDF2 with HMAC-SHA1, first against published answers and
 * then, for AES, by decrypting what was encrypted. Binary inputs are written as hex and turned
 * into bytes by a local helper, while results are compared as lower-case hex. Refusals show as
 * empty optionals, so each result is asserted before it is dereferenced.
 */
#include "platform/security/AES.h"
#include "platform/security/MD5.h"
#include "platform/security/PBKDF2.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using security::AES;

// Reads two digits at a time, so "6bc1" gives the bytes 0x6b and 0xc1; an odd last digit is
// dropped silently, and std::stoi throws if a pair does not start with a number.
std::string fromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

TEST(AES, KnownAnswers) {
    // FIPS-197 appendix C.1 (AES-128); the padding block follows the one block of data.
    auto ecb = AES::encrypt128ECB(fromHex("00112233445566778899aabbccddeeff"),
                                  fromHex("000102030405060708090a0b0c0d0e0f"));
    ASSERT_TRUE(ecb);
    ASSERT_EQ(ecb->size(), 32u);
    EXPECT_EQ(security::hexEncode(ecb->substr(0, 16)), "69c4e0d86a7b0430d8cdb78070b4c55a");

    // NIST SP 800-38A F.2.5 (CBC-AES256.Encrypt), first block.
    auto cbc = AES::encrypt256CBC(fromHex("6bc1bee22e409f96e93d7e117393172a"),
                                  fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
                                  fromHex("000102030405060708090a0b0c0d0e0f"));
    ASSERT_TRUE(cbc);
    ASSERT_EQ(cbc->size(), 32u);
    EXPECT_EQ(security::hexEncode(cbc->substr(0, 16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
}

TEST(AES, RoundTripsAtEveryPaddingLength) {
    const std::string key256(32, 'k');
    const std::string vector(16, 'v');
    const std::string key128 = "0123456789abcdef";
    std::string plain;
    // The text gains one byte at the end of each pass, so its size equals length; 0, 16 and 32 are
    // the cases where padding adds a whole block.
    for (int length = 0; length <= 40; ++length) {
        SCOPED_TRACE(length);
        auto cbc = AES::encrypt256CBC(plain, key256, vector);
        ASSERT_TRUE(cbc);
        EXPECT_EQ(cbc->size(), (plain.size() / 16 + 1) * 16); // PKCS#7 always adds one to 16 bytes
        EXPECT_EQ(AES::decrypt256CBC(*cbc, key256, vector), plain);
        auto ecb = AES::encrypt128ECB(plain, key128);
        ASSERT_TRUE(ecb);
        EXPECT_EQ(AES::decrypt128ECB(*ecb, key128), plain);
        // These bytes run from 0xe0 to 0xef, never a padding value (1 to 16), so stripping too
        // much or too little shows.
        plain.push_back(static_cast<char>(0xe0 + length % 16));
    }
}

TEST(AES, RefusesWrongKeysVectorsAndDamagedData) {
    const std::string key256(32, 'k');
    const std::string vector(16, 'v');
    EXPECT_FALSE(AES::encrypt256CBC("x", std::string(31, 'k'), vector));
    EXPECT_FALSE(AES::encrypt256CBC("x", key256, std::string(15, 'v')));
    EXPECT_FALSE(AES::encrypt128ECB("x", std::string(32, 'k')));

    auto cipher = AES::encrypt256CBC("some secret text", key256, vector);
    ASSERT_TRUE(cipher);
    // The text is 16 bytes and its ciphertext 32, so this passes 31.
    EXPECT_FALSE(
        AES::decrypt256CBC(cipher->substr(0, cipher->size() - 1), key256, vector)); // not whole blocks
    EXPECT_FALSE(AES::decrypt256CBC("", key256, vector));
    // A wrong key almost always leaves invalid padding; when it does not, the text still differs.
    auto wrongKey = AES::decrypt256CBC(*cipher, std::string(32, 'w'), vector);
    // A refusal becomes the empty string here, so both outcomes pass.
    EXPECT_NE(wrongKey.value_or(""), "some secret text");
}

TEST(PBKDF2, PublishedHmacSha1Vectors) {
    // RFC 6070.
    struct Case {
        // Strings rather than char pointers, since the last case holds NUL bytes and needs its
        // explicit lengths, 9 and 5.
        std::string password, salt;
        int rounds;
        std::size_t length;
        const char* key;
    };
    // The 25-byte key is longer than one 20-byte SHA-1 output, so it needs a second derived block,
    // cut to 5 bytes.
    const Case cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        auto key = security::pbkdf2HmacSha1(c.password, c.salt, c.rounds, c.length);
        ASSERT_TRUE(key);
        EXPECT_EQ(security::hexEncode(*key), c.key) << c.rounds;
    }
    EXPECT_FALSE(security::pbkdf2HmacSha1("p", "s", 0, 20));
    EXPECT_FALSE(security::pbkdf2HmacSha1("p", "s", 1, 0));
}

} // namespace
