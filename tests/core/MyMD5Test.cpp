#include "core/MyMD5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MyMD5, HexDigestOfTheUTF8BytesUpToTheFirstNul) {
    EXPECT_EQ(MyMD5::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MyMD5::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The bytes after a NUL are not part of the digest.
    EXPECT_EQ(MyMD5::md5(std::string("abc\0def", 7)), MyMD5::md5("abc"));
    EXPECT_EQ(MyMD5::md5(std::string("\0abc", 4)), MyMD5::md5(""));
    // Chinese text is hashed as its UTF-8 bytes: "金" is e9 87 91.
    EXPECT_EQ(MyMD5::md5("金"), MyMD5::md5("\xe9\x87\x91"));
    EXPECT_NE(MyMD5::md5("金"), MyMD5::md5(""));
}

} // namespace
