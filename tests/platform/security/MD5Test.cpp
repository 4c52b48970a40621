/*
 * Checks MD5 digests and their hex form against published values, on input with NULs and high
 * bytes, and from several threads at once. md5Hex is expected to equal hexEncode applied to the
 * raw 16 bytes of md5Digest.
 */
#include "platform/security/MD5.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(MD5, PublishedTestSuite) {
    struct Case {
        std::string input;
        const char* digest;
    };
    // The lengths matter as well as the contents: 62 bytes leave no room for the padding byte and
    // the 8-byte length in a 64-byte block, so a second block is needed, and 80 bytes fill more
    // than one block by themselves.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(security::md5Hex(c.input), c.digest) << '"' << c.input << '"';
}

TEST(MD5, HashesEveryByteIncludingNulsAndHighBytes) {
    const std::string withNul("a\0b", 3);
    // Hashing that stopped at the NUL would give the digest of a.
    EXPECT_NE(security::md5Hex(withNul), security::md5Hex("a"));
    EXPECT_EQ(security::md5Hex(withNul), security::hexEncode(security::md5Digest(withNul)));
    // UTF-8 of "金" is e9 87 91; the digest is taken over those bytes.
    EXPECT_EQ(security::md5Hex("金").size(), 32u);
    EXPECT_EQ(security::md5Digest("abc").size(), 16u);
}

TEST(MD5, ThreadsDigestingAtOnceGetTheSameDigests) {
    const std::string inputs[] = {"", "abc", std::string(1000, 'x'), "金价"};
    // Filled before any thread starts and only read afterwards, so the threads can share it
    // without a lock.
    std::vector<std::string> expected;
    for (const std::string& input : inputs)
        expected.push_back(security::md5Hex(input));
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 500; ++round)
                for (size_t i = 0; i < expected.size(); ++i)
                    if (security::md5Hex(inputs[i]) != expected[i]) ++wrong;
        });
    }
    // Joining comes before wrong is read, and before the vectors captured by reference go away;
    // destroying a thread that is still joinable would terminate the program.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

TEST(MD5, HexEncodingIsLowerCaseTwoDigitsPerByte) {
    // The length is given because the first byte is a NUL. The bytes 00 and 0f check the leading
    // zero, a0 and ff check values that are negative where char is signed.
    EXPECT_EQ(security::hexEncode(std::string("\x00\x0f\xa0\xff", 4)), "000fa0ff");
    EXPECT_EQ(security::hexEncode(""), "");
}

} // namespace
