/*
 * Covers three independent helpers: a readable description of JSON for logs, the choice of the
 * device's IP address, and Unicode-aware measuring, trimming and checking of text. The address
 * choice is tested on hand-made interface lists, and just one test asks the machine itself.
 */
#include "core/GetIPObject.h"
#include "core/JSONDescription.h"
#include "core/UnicodeText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(JSONDescription, DescribesTextsAsTheyAreWithoutTheLastComma) {
    nlohmann::json value = {{"respMsg", "成功"}, {"list", {1, "二"}}, {"empty", nlohmann::json::object()}};
    // The keys come out sorted because the JSON object stores them that way, not in the order
    // written above. Nested values start their lines without further indentation.
    EXPECT_EQ(JSONDescription::descriptionWithLocale(value), "{\n"
                                                             "\tempty = {\n},\n"
                                                             "\tlist = [\n1,\n二\n],\n"
                                                             "\trespMsg = 成功\n"
                                                             "}");
    EXPECT_EQ(JSONDescription::descriptionWithLocale(nlohmann::json::array()), "[\n]");
    EXPECT_EQ(JSONDescription::descriptionWithLocale({{"a", nullptr}}), "{\n\ta = <null>\n}");
}

TEST(GetIPObject, PicksTheFirstKnownInterfaceInTheFamilyOrderAsked) {
    GetIPObject::AddressList cellular = {{"pdp_ip0/ipv4", "10.1.2.3"}, {"lo/ipv4", "127.0.0.1"}};
    // The loopback entry is passed over in favour of the cellular one.
    EXPECT_EQ(GetIPObject::pickAddress(cellular, true), "10.1.2.3");
    GetIPObject::AddressList both = {
        {"en0/ipv4", "192.168.0.9"}, {"en0/ipv6", "fe80::1"}, {"pdp_ip0/ipv4", "10.1.2.3"}};
    EXPECT_EQ(GetIPObject::pickAddress(both, true), "192.168.0.9");
    // The flag asks for IPv4 first when true and IPv6 first when false, so the same list gives
    // another address of en0.
    EXPECT_EQ(GetIPObject::pickAddress(both, false), "fe80::1");
    EXPECT_EQ(GetIPObject::pickAddress(std::nullopt, true), "0.0.0.0");
    EXPECT_EQ(GetIPObject::pickAddress(GetIPObject::AddressList{{"lo/ipv4", "127.0.0.1"}}, true), "0.0.0.0");
}

TEST(GetIPObject, ListsTheLoopbackInterface) {
    auto addresses = GetIPObject::getIPAddresses();
    ASSERT_TRUE(addresses);
    EXPECT_EQ(addresses->count("lo/ipv4"), 1u);
}

TEST(UnicodeText, CountsUtf16UnitsAndTrimsUnicodeBlanks) {
    // One unit each for "a" and "金", two for the emoji, which needs a surrogate pair.
    EXPECT_EQ(UnicodeText::utf16Length("a金😀"), 4u);
    EXPECT_EQ(UnicodeText::fromUTF16(UnicodeText::toUTF16("a金😀")), "a金😀");
    EXPECT_EQ(UnicodeText::utf16Length("\xff\xc3"), 2u); // invalid bytes count one replacement each
    // The newline is no blank for this variant, so trimming from the end stops at once and the tab
    // before it stays too.
    EXPECT_EQ(UnicodeText::trimmingWhitespace("\u3000 a b\t\n"), "a b\t\n");
    EXPECT_EQ(UnicodeText::trimmingWhitespaceAndNewlines("\u3000 a b\t\n"), "a b");
    EXPECT_EQ(UnicodeText::trimmingWhitespaceAndNewlines(" \n "), "");
    EXPECT_TRUE(UnicodeText::isValidUTF8("a金😀\uFFFD"));
    // "\xe9\x87" starts a three-byte character whose last byte is missing.
    EXPECT_FALSE(UnicodeText::isValidUTF8("a\xe9\x87"));
    EXPECT_FALSE(UnicodeText::isValidUTF8("\xc0\xaf")); // overlong form of "/"
}

} // namespace
