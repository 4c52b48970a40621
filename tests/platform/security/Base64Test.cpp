#include "platform/security/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using security::base64Decode;
using security::base64DecodeLenient;
using security::base64Encode;
using security::base64EncodeUnpadded;

struct Vector {
    const char* bytes;
    const char* padded;
    const char* unpadded;
};

// The test vectors of RFC 4648, section 10.
const Vector kVectors[] = {
    {"", "", ""},
    {"f", "Zg==", "Zg"},
    {"fo", "Zm8=", "Zm8"},
    {"foo", "Zm9v", "Zm9v"},
    {"foob", "Zm9vYg==", "Zm9vYg"},
    {"fooba", "Zm9vYmE=", "Zm9vYmE"},
    {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
};

TEST(Base64, PublishedVectorsInEveryVariant) {
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.bytes);
        EXPECT_EQ(base64Encode(v.bytes), v.padded);
        EXPECT_EQ(base64EncodeUnpadded(v.bytes), v.unpadded);
        EXPECT_EQ(base64Decode(v.padded), v.bytes);
        EXPECT_EQ(base64DecodeLenient(v.padded), v.bytes);
        EXPECT_EQ(base64DecodeLenient(v.unpadded), v.bytes);
    }
}

TEST(Base64, RoundTripsEveryByteValueAtEveryLength) {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(255 - i));
    for (std::size_t length = 0; length <= bytes.size(); length += 1 + length / 7) {
        std::string slice = bytes.substr(0, length);
        EXPECT_EQ(base64Decode(base64Encode(slice)), slice) << length;
        EXPECT_EQ(base64DecodeLenient(base64EncodeUnpadded(slice)), slice) << length;
    }
    // Both characters past the letters and digits are used: 0xfb 0xff gives "+/".
    EXPECT_EQ(base64Encode("\xfb\xff\xbf"), "+/+/");
}

TEST(Base64, StrictDecodingRefusesAnythingButTheCanonicalForm) {
    const char* refused[] = {
        "Zg",       // padding missing
        "Zg=",      // padding short
        "Zg===",    // too much padding
        "Z===",     // a group of one character
        "====",     // padding only
        "Zm=v",     // padding inside a group
        "Zg==Zm9v", // padding before the end
        "Zm9v\n",   // white space
        "Zm 9v",    // white space inside
        "Zm9-",     // URL-safe alphabet
        "Zh==",     // unused bits set
        "Zm9=",     // unused bits set
    };
    for (const char* text : refused)
        EXPECT_FALSE(base64Decode(text)) << text;
}

TEST(Base64, LenientDecodingSkipsWhiteSpaceAndPaddingOnly) {
    EXPECT_EQ(base64DecodeLenient("Zm9v\r\nYmFy"), "foobar");
    EXPECT_EQ(base64DecodeLenient(" Zm9v\tYg = = \n"), "foob");
    EXPECT_EQ(base64DecodeLenient("Zm=9v"), "foo");
    EXPECT_EQ(base64DecodeLenient("\n \t"), "");
    EXPECT_FALSE(base64DecodeLenient("Zm9vY"));                       // one character left over
    EXPECT_FALSE(base64DecodeLenient("Zm9v*"));                       // outside the alphabet
    EXPECT_FALSE(base64DecodeLenient("Zm9_"));                        // URL-safe alphabet
    EXPECT_FALSE(base64DecodeLenient(std::string_view("Zm9v\0", 5))); // NUL is not white space
}

} // namespace
