// The envelope's text is held to the lengths of TextLimits before it is parsed: the reading of the text
// and the check of the parsed envelope must answer alike, whatever the escapes, characters and values.
#include "gateway/protocol/EnvelopeShape.h"
#include "gateway/protocol/RequestEnvelope.h"
#include "gateway/protocol/TextLimits.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gatewaytest {
namespace {

using gateway::Answer;
using gateway::EnvelopeShape;
using gateway::RequestEnvelope;
using gateway::TextLimits;

std::string shapeRepeated(const std::string& text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i)
        all += text;
    return all;
}

// `count` elements, each `element`, as a JSON list.
std::string shapeListOf(const std::string& element, int count) {
    std::string list = "[";
    // The comma goes before every element but the first, so n elements of length L give n*L + n +
    // 1 characters with the brackets. The limits in the cases rest on this sum: 18 integers of ten
    // digits make 199, 19 make 210, and 40 times `true` makes 201.
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + element;
    return list + "]";
}

// The text goes between the quotes as it is, with nothing escaped. Callers must write the JSON
// escapes themselves, which also lets them put in broken ones on purpose.
std::string shapeQuoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Each argument is the inside of a JSON object, without its braces, and an empty one gives {}. The
// action is no part of the text; the cases hand it to the checks separately.
std::string shapeEnvelopeText(const std::string& headerMembers, const std::string& bodyMembers) {
    return "{\"header\":{" + headerMembers + "},\"body\":{" + bodyMembers + "}}";
}

// Code and message are folded into one string, so that a single comparison covers both. No refusal
// becomes "", the same value the cases use for a text that is taken.
std::string shapeMessageOf(const std::optional<Answer>& refusal) {
    return refusal ? std::to_string(refusal->respCode.get<int>()) + " " + refusal->respMsg : "";
}

// Which of the two checks can tell the refusal: both, or only the check of the parsed envelope (a
// number that is not an integer is written back longer than the text's reading counts it), or only the
// reading of the text (which counts every member as the text has it, also one a later member of the
// same name replaces, and holds a number to its characters as sent).
enum class ShapeTeller { Both, ParsedOnly, TextOnly };

// Each text takes two routes: parsed and then checked by TextLimits, and read unparsed by
// EnvelopeShape. Both answers are compared with the one expected refusal, so a limit or message
// changed on one route alone fails here.
TEST(EnvelopeShapeTest, TheTextIsHeldToTheLimitsOfTheParsedEnvelope) {
    // Exactly at the general limit of 200, so adding a single "a" gives the shortest value that
    // must be refused.
    const std::string a200 = shapeRepeated("a", 200);
    const std::string tooLongRemark = "9003 输入内容过长：remark最多200个字";
    const std::string tooLongPage = "9003 输入内容过长：page最多200个字";
    struct Case {
        const char* what;
        // Chooses the limits that apply: `feedback` in the body may have 300 characters under
        // customer/feedBack, while the same name in the header stays at 200.
        std::string action;
        std::string text;
        std::string refusal; // "" when taken
        // Stands last with a default, so that only the cases where the two checks differ need to
        // name it.
        ShapeTeller teller = ShapeTeller::Both;
    };
    const Case cases[] = {
        {"a header value at its limit", "", shapeEnvelopeText("\"device_id\":" + shapeQuoted(a200), ""), ""},
        {"a header value beyond it", "", shapeEnvelopeText("\"device_id\":" + shapeQuoted(a200 + "a"), ""),
         "9003 输入内容过长：device_id最多200个字"},
        {"a header value, by the header's limit", "customer/feedBack",
         shapeEnvelopeText("\"feedback\":" + shapeQuoted(a200 + "a"), ""),
         "9003 输入内容过长：feedback最多200个字"},
        {"escaped characters at the limit", "",
         shapeEnvelopeText("", "\"remark\":" + shapeQuoted(shapeRepeated("\\u0041", 200))), ""},
        {"escaped characters beyond it", "",
         shapeEnvelopeText("", "\"remark\":" + shapeQuoted(shapeRepeated("\\u0041", 201))), tooLongRemark},
        {"characters of three bytes", "",
         shapeEnvelopeText("", "\"remark\":" + shapeQuoted(shapeRepeated("金", 201))), tooLongRemark},
        {"surrogate pairs, two units each", "",
         shapeEnvelopeText("", "\"remark\":" + shapeQuoted(shapeRepeated("\\ud840\\udc00", 100))), ""},
        {"surrogate pairs and one more", "",
         shapeEnvelopeText("", "\"remark\":" + shapeQuoted(shapeRepeated("\\ud840\\udc00", 100) + "a")),
         tooLongRemark},
        {"characters of four bytes and one more", "",
         shapeEnvelopeText("", "\"remark\":" + shapeQuoted(shapeRepeated("\xf0\xa0\x80\x80", 100) + "a")),
         tooLongRemark},
        {"a customer's own text at its limit", "customer/feedBack",
         shapeEnvelopeText("", "\"feedback\":" + shapeQuoted(shapeRepeated("a", 300))), ""},
        {"a customer's own text beyond it", "customer/feedBack",
         shapeEnvelopeText("", "\"feedback\":" + shapeQuoted(shapeRepeated("a", 301))),
         "1041 意见反馈不能超过300字"},
        {"an address's name", "person/addAddress",
         shapeEnvelopeText("", "\"name\":" + shapeQuoted(shapeRepeated("王", 31))),
         "1121 收货人姓名最多30个字"},
        {"a key at its limit", "", shapeEnvelopeText("", shapeQuoted(a200) + ":\"1\""), ""},
        {"a key beyond it", "", shapeEnvelopeText("", shapeQuoted(shapeRepeated("\\u006b", 201)) + ":\"1\""),
         "9003 输入内容过长，每项最多200个字"},
        {"a list at its limit", "",
         shapeEnvelopeText("", "\"page\":" + shapeListOf(shapeQuoted(shapeRepeated("a", 196)), 1)), ""},
        {"a list beyond it", "",
         shapeEnvelopeText("", "\"page\":" + shapeListOf(shapeQuoted(shapeRepeated("a", 197)), 1)),
         tooLongPage},
        {"quotes written back escaped", "",
         shapeEnvelopeText("", "\"page\":" + shapeListOf(shapeQuoted(shapeRepeated("\\\"", 98)), 1)), ""},
        {"quotes written back escaped, one more", "",
         shapeEnvelopeText("", "\"page\":" + shapeListOf(shapeQuoted(shapeRepeated("\\\"", 99)), 1)),
         tooLongPage},
        {"slashes written back plain", "",
         shapeEnvelopeText("", "\"page\":" + shapeListOf(shapeQuoted(shapeRepeated("\\/", 196)), 1)), ""},
        {"control characters written back in six units", "",
         shapeEnvelopeText("", "\"page\":" + shapeListOf(shapeQuoted(shapeRepeated("\\u0001", 33)), 1)),
         tooLongPage},
        {"an object", "",
         shapeEnvelopeText("", "\"page\":{\"\":" + shapeQuoted(shapeRepeated("金", 66)) + "}"), ""},
        {"objects at the limit", "",
         shapeEnvelopeText(
             "", "\"page\":{\"k\":{\"k\":" + shapeListOf(shapeQuoted(shapeRepeated("a", 184)), 1) + "}}"),
         ""},
        {"objects beyond the limit", "",
         shapeEnvelopeText(
             "", "\"page\":{\"k\":{\"k\":" + shapeListOf(shapeQuoted(shapeRepeated("a", 185)), 1) + "}}"),
         tooLongPage},
        {"integers", "", shapeEnvelopeText("", "\"page\":" + shapeListOf("1234567890", 18)), ""},
        {"integers, one more", "", shapeEnvelopeText("", "\"page\":" + shapeListOf("1234567890", 19)),
         tooLongPage},
        {"literals", "", shapeEnvelopeText("", "\"page\":" + shapeListOf("true", 40)), tooLongPage},
        {"white space is not written back", "",
         shapeEnvelopeText("", "\"page\" : [\n  " + shapeQuoted(shapeRepeated("a", 196)) + "  \n]"), ""},
        {"numbers that are not integers", "", shapeEnvelopeText("", "\"page\":" + shapeListOf("1.5", 67)),
         tooLongPage, ShapeTeller::ParsedOnly},
        {"a number of 20 characters", "", shapeEnvelopeText("", "\"page\":18446744073709551615"), ""},
        {"a number of 21 characters", "", shapeEnvelopeText("", "\"page\":-18446744073709551615"),
         tooLongPage, ShapeTeller::TextOnly},
        {"a fraction of 20 characters in a list", "",
         shapeEnvelopeText("", "\"page\":[-1.5E+00000000000001]"), ""},
        {"a fraction of 21 characters in a list", "",
         shapeEnvelopeText("", "\"page\":[0.0000000000000000001]"), tooLongPage, ShapeTeller::TextOnly},
        {"an exponent of 21 characters in the header", "",
         shapeEnvelopeText("\"device_id\":1e-000000000000000001", ""),
         "9003 输入内容过长：device_id最多200个字", ShapeTeller::TextOnly},
        {"a member replaced by a later one of the same name", "",
         shapeEnvelopeText("", "\"remark\":" + shapeQuoted(a200 + "a") + ",\"remark\":\"1\""), tooLongRemark,
         ShapeTeller::TextOnly},
        {"a byte-order mark before the envelope", "",
         "\xEF\xBB\xBF" + shapeEnvelopeText("", "\"remark\":" + shapeQuoted(a200 + "a")), tooLongRemark},
        {"the header's name escaped", "",
         "{\"\\u0068eader\":{\"device_id\":" + shapeQuoted(a200 + "a") + "}}",
         "9003 输入内容过长：device_id最多200个字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<RequestEnvelope> envelope = RequestEnvelope::parse(c.text);
        // Must come before the envelope is dereferenced below. A failed ASSERT also leaves the
        // whole test, so the cases after it don't run.
        ASSERT_TRUE(envelope.has_value()) << "not an envelope: " << c.text.substr(0, 200);
        const std::string parsed =
            shapeMessageOf(TextLimits::check(c.action, envelope->header, envelope->body));
        // The text comes first and the action second here, the other way round from
        // TextLimits::check. Both are strings, so the compiler accepts them swapped.
        const std::string read = shapeMessageOf(EnvelopeShape::check(c.text, c.action));
        // A case marked for one teller also requires silence of the other: for TextOnly the parsed
        // envelope must pass, and for ParsedOnly the text's reading must. If the two checks come
        // to agree on such a case, its mark has to change.
        EXPECT_EQ(c.teller == ShapeTeller::TextOnly ? "" : c.refusal, parsed);
        EXPECT_EQ(c.teller == ShapeTeller::ParsedOnly ? "" : c.refusal, read);
    }
}

// What is not JSON before an over-long value stops the reading of the text without a refusal: the
// envelope's reading refuses it as not an envelope, as it did before lengths were read on the text.
TEST(EnvelopeShapeTest, TheReadingStopsWithoutARefusalWhereTheTextIsNotJson) {
    // At 300 characters this would be refused if the reading got as far as it, so an empty answer
    // shows that the reading stopped earlier.
    const std::string longValue = "\"remark\":" + shapeQuoted(shapeRepeated("a", 300));
    const std::string cases[] = {
        "\"a\":01,",
        "\"a\":0123456789012345678901234567890,",
        "\"a\":-true,",
        "\"a\":1.,",
        "\"a\":.5,",
        "\"a\":1e,",
        "\"a\":tru,",
        "\"a\":\"\\x\",",
        "\"a\":\"\x01\",",
        "\"a\":\"\xC0\x80\",",
        "\"a\":\"\xED\xA0\x80\",",
        "\"a\":\"\xF4\x90\x80\x80\",",
        "\"a\":\"\xE9\x87\",",
        "\"a\":\"\\udc00\",",
        "\"a\":\"\\ud800x\",",
        "\"a\":\"\\ud800\\u0041\",",
        "\"a\" 1,",
        "\"a\":1,,",
        "\"a\":[1,],",
        "\"a\":{\"b\":1,},",
    };
    for (const std::string& broken : cases) {
        SCOPED_TRACE(broken);
        const std::string text = shapeEnvelopeText("", broken + longValue);
        // The other half of the rule: the reading of the text may stay silent only because the
        // parser turns the same text down.
        EXPECT_FALSE(RequestEnvelope::parse(text).has_value());
        EXPECT_EQ(shapeMessageOf(EnvelopeShape::check(text, "")), "");
    }
}

} // namespace
} // namespace gatewaytest
