// The fields of a query or a form body, as the simulator's handlers get them.
#include "gateway/server/FormFields.h"
#include "gateway/server/FormFieldCount.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace gatewaytest {
namespace {

using Fields = std::multimap<std::string, std::string>;

// 1 MB of "a&": 524,288 fields without a value.
std::string formFieldsEmptyFields() {
    std::string text;
    while (text.size() < (1u << 20))
        text += "a&";
    return text;
}

TEST(FormFields, PairsAreSplitAndDecodedOnce) {
    const struct {
        const char* text;
        Fields fields;
    } cases[] = {
        {"", {}},
        {"data=%7B%22a%22%3A1%7D", {{"data", "{\"a\":1}"}}},
        {"a=1&b=two+words", {{"a", "1"}, {"b", "two words"}}},
        // A value keeps every "=" after the first: an unescaped Base64 tail stays whole.
        {"sign=ab%3D%3D&data=x==", {{"sign", "ab=="}, {"data", "x=="}}},
        {"flag&=nameless&&empty=", {{"flag", ""}, {"empty", ""}}},
        // A "%" that names no byte stays as it is, at the end too.
        {"a=100%&b=%zz%4&c=%41", {{"a", "100%"}, {"b", "%zz%4"}, {"c", "A"}}},
        {"%E9%87%91=%E9%87%91%E4%BB%B7", {{"金", "金价"}}},
        {"a=1&a=2", {{"a", "1"}, {"a", "2"}}},
    };
    for (const auto& c : cases) {
        Fields fields;
        gateway::FormFields::parse(c.text, fields);
        EXPECT_EQ(fields, c.fields) << c.text;
    }
}

TEST(FormFields, AnEscapedByteDecodesToItselfWhateverItIs) {
    std::string text = "v=";
    std::string expected;
    for (int byte = 0; byte < 256; ++byte) {
        static const char* kHex = "0123456789abcdef";
        text += '%';
        text += kHex[byte / 16];
        text += kHex[byte % 16];
        expected += static_cast<char>(byte);
    }
    Fields fields;
    gateway::FormFields::parse(text, fields);
    ASSERT_EQ(fields.count("v"), 1u);
    EXPECT_EQ(fields.find("v")->second, expected);
}

TEST(FormFieldCount, CountsEveryPieceBetweenSeparatorsWhereverTheTextIsCut) {
    const struct {
        std::string text;
        bool tooMany;
    } cases[] = {
        {"", false},
        {"data=x", false},
        {"a=1&b=2&c=3&d=4&e=5&f=6&g=7&h=8", false},
        {"a=1&b=2&c=3&d=4&e=5&f=6&g=7&h=8&i=9", true},
        {"&&&&&&&", false}, // eight empty pieces
        {"&&&&&&&&", true}, // nine
        {formFieldsEmptyFields(), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gateway::FormFieldCount::tooMany(c.text), c.tooMany) << c.text.substr(0, 40);
        for (size_t piece : {size_t(1), size_t(3)}) {
            gateway::FormFieldCount count;
            bool within = true;
            for (size_t at = 0; at < c.text.size(); at += piece)
                within = count.add(std::string_view(c.text).substr(at, piece));
            EXPECT_EQ(!within, c.tooMany) << c.text.substr(0, 40) << " in pieces of " << piece;
        }
    }
}

} // namespace
} // namespace gatewaytest
