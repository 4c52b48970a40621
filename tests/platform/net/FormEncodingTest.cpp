/*
 * Pins the exact output of form encoding: letters, digits and * - . _ stay, a space becomes +,
 * other bytes become a percent sign with two uppercase hex digits, and fields keep their order.
 */
#include "platform/net/FormEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(FormEncoding, ComponentsKeepOnlyTheSafeCharacters) {
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"AZaz09*-._", "AZaz09*-._"},
        {"a b", "a+b"},
        {"a+b=c&d%e", "a%2Bb%3Dc%26d%25e"},
        {"~/?#", "%7E%2F%3F%23"},
        {"金", "%E9%87%91"},
        {"{\"k\":\"v\"}\n", "%7B%22k%22%3A%22v%22%7D%0A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::formComponent(c.text), c.encoded) << c.text;
    // The explicit length keeps the zero byte, where a C string would end.
    EXPECT_EQ(net::formComponent(std::string("\0\xff", 2)), "%00%FF");
}

TEST(FormEncoding, FieldsAreJoinedInOrder) {
    EXPECT_EQ(net::formEncode({}), "");
    EXPECT_EQ(net::formEncode({{"data", "{}"}}), "data=%7B%7D");
    EXPECT_EQ(net::formEncode({{"b", "2"}, {"a", ""}, {"名 称", "x y"}, {"b", "3"}}),
              "b=2&a=&%E5%90%8D+%E7%A7%B0=x+y&b=3");
}

} // namespace
