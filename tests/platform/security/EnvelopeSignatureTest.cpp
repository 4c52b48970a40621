/*
 * Pins the text that a request signature is taken over, the layout of a signed answer, and the
 * UTF-8 check. A request becomes one string: the header values, then the body values, each group
 * in byte order of its keys, with the constant last; the signature is the digest of that string.
 * An answer is a digest, a separator and the Base64 of the payload, and checking it yields the
 * payload or nothing. Most cases sit in tables that feed one parameterised test each. The header
 * fixture and its joined text must change together, and so must the literal digest taken over
 * them.
 */
#include "platform/security/EnvelopeSignature.h"

#include "platform/security/Base64.h"
#include "platform/security/MD5.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
using security::requestSignature;
using security::requestSignedText;
using security::signAnswer;
using security::verifyAnswer;

// Goes in after the last body value, so each expected text in the table below ends in K.
const std::string kConstant = "K";
// Consists of letters and digits that Base64 uses as well, so no single character marks where the
// signature ends; the whole string has to match.
const std::string kSeparator = "SEPARATOR0123456789";

Json loggedInHeader() {
    return Json{{"pda_model", "iPhone7,2"}, {"sys_version", "9.3.2"}, {"app_version", "1.0.0"},
                {"userid", "10001"},        {"token", "tok123"},      {"device_id", "10001"},
                {"phone", "13800138000"},   {"pda_type", "ios"},      {"sign", "not signed itself"}};
}

// The values of loggedInHeader() in byte order of their keys: app_version, device_id, pda_model,
// pda_type, phone, sys_version, token, userid. The value of sign is absent because that key takes
// no part in the signed text.
const std::string kHeaderValues = "1.0.0"
                                  "10001"
                                  "iPhone7,2"
                                  "ios"
                                  "13800138000"
                                  "9.3.2"
                                  "tok123"
                                  "10001";

struct SignedTextCase {
    // Also becomes the suffix of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    Json header;
    Json body;
    std::string expected;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// SignedTextCase. It keeps a failure report down to the case name instead of the whole header and
// body.
void PrintTo(const SignedTextCase& c, std::ostream* out) {
    *out << c.name;
}

class RequestSignedText : public ::testing::TestWithParam<SignedTextCase> {};

TEST_P(RequestSignedText, JoinsValuesInByteOrderOfTheirKeys) {
    // Checking the text before the digest shows which value is out of place; a digest mismatch
    // alone would only say that something differs.
    const SignedTextCase& c = GetParam();
    EXPECT_EQ(requestSignedText(c.header, c.body, kConstant), c.expected);
    EXPECT_EQ(requestSignature(c.header, c.body, kConstant), security::md5Hex(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    AwkwardKeyOrders, RequestSignedText,
    ::testing::Values(
        // Upper-case letters sort before lower-case ones.
        SignedTextCase{"RealNameRecovery",
                       loggedInHeader(),
                       {{"tradePassword", "d1"},
                        {"phone", "13800138000"},
                        {"name", "王小明"},
                        {"code", "123456"},
                        {"IDCard", "11010519491231002X"}},
                       kHeaderValues + "11010519491231002X"
                                       "123456"
                                       "王小明"
                                       "13800138000"
                                       "d1"
                                       "K"},
        SignedTextCase{"SaleBody",
                       loggedInHeader(),
                       {{"rateMoney", "7.19"},
                        {"rate", "0.005"},
                        {"price", "1430.71"},
                        {"Gram", "1.5"},
                        {"Goldprice", "958.6"}},
                       kHeaderValues + "958.6"
                                       "1.5"
                                       "1430.71"
                                       "0.005"
                                       "7.19"
                                       "K"},
        SignedTextCase{"PriceAlert",
                       loggedInHeader(),
                       {{"minpriceon", "0"}, {"minprice", "300"}, {"maxpriceon", "1"}, {"maxprice", ""}},
                       kHeaderValues + ""
                                       "1"
                                       "300"
                                       "0"
                                       "K"},
        // "_" sorts between upper and lower case: bank_card before buyCastPriceType before buyPrice.
        SignedTextCase{"OrderBody",
                       loggedInHeader(),
                       {{"buyType", "1"},
                        {"buyPrice", "2"},
                        {"buyCastPriceType", "2"},
                        {"bank_card", "6222"},
                        {"goldPrice", "958.6"},
                        {"couponId", ""}},
                       kHeaderValues + "6222"
                                       "2"
                                       "2"
                                       "1"
                                       ""
                                       "958.6"
                                       "K"},
        SignedTextCase{"UnderscoreBetweenCases",
                       Json::object(),
                       {{"ab", "5"}, {"a_b", "4"}, {"_x", "3"}, {"Ab", "2"}, {"A_b", "1"}},
                       "12345K"},
        // Numbers enter as decimal text: page before size.
        SignedTextCase{"PagingNumbers",
                       loggedInHeader(),
                       {{"size", 10}, {"page", 1}},
                       kHeaderValues + "1"
                                       "10"
                                       "K"},
        // Before login the session values are empty texts and still take their places.
        SignedTextCase{"BeforeLogin",
                       {{"pda_model", "M"},
                        {"sys_version", "S"},
                        {"app_version", "A"},
                        {"userid", ""},
                        {"token", ""},
                        {"device_id", ""},
                        {"phone", ""},
                        {"pda_type", "ios"}},
                       {{"username", "13800138000"}, {"password", "e9a5b934db6905019371cfe0d9a9ede8"}},
                       "AMiosS"
                       "e9a5b934db6905019371cfe0d9a9ede8"
                       "13800138000"
                       "K"},
        // The price poll: fixed device id, no phone key at all, empty body.
        SignedTextCase{"PricePoll",
                       {{"pda_model", "M"},
                        {"sys_version", "S"},
                        {"app_version", "A"},
                        {"userid", "10001"},
                        {"token", "t"},
                        {"device_id", "1213421432432"},
                        {"pda_type", "ios"}},
                       Json::object(),
                       "A"
                       "1213421432432"
                       "M"
                       "ios"
                       "S"
                       "t"
                       "10001"
                       "K"},
        SignedTextCase{"NoBody", {{"b", "2"}, {"a", "1"}}, nullptr, "12K"}),
    [](const ::testing::TestParamInfo<SignedTextCase>& info) { return std::string(info.param.name); });

// Compares with a literal digest, so an error shared by requestSignature and md5Hex cannot cancel
// itself out as it could in the table. The body part of the signed text is 2, 1.5, 1, 958.6, in
// the order buyCastPriceType, buyPrice, buyType, goldPrice.
TEST(RequestSignature, MatchesAKnownDigest) {
    const Json body{{"goldPrice", "958.6"}, {"buyType", "1"}, {"buyPrice", "1.5"}, {"buyCastPriceType", "2"}};
    EXPECT_EQ(requestSignature(loggedInHeader(), body, kConstant), "3656fed7e764fa1721bfff902ad15671");
}

TEST(RequestSignature, ChangesWithAnyBodyValueButNotWithKeyOrderOrTheSignItself) {
    Json header = loggedInHeader();
    const Json body{{"feedback", "很好"}, {"page", 1}};
    const std::string signature = requestSignature(header, body, kConstant);
    // From here on the header carries another sign, so the comparisons below also depend on that
    // key being left out.
    header["sign"] = "something else";
    EXPECT_EQ(requestSignature(header, body, kConstant), signature);
    EXPECT_EQ(requestSignature(header, Json::parse(R"({"page":1,"feedback":"很好"})"), kConstant), signature);
    EXPECT_NE(requestSignature(header, Json{{"feedback", "很好!"}, {"page", 1}}, kConstant), signature);
    EXPECT_NE(requestSignature(header, Json{{"feedback", "很好"}, {"page", 2}}, kConstant), signature);
}

TEST(RequestSignature, StopsAtTheFirstNulLikeTheApplicationsDigest) {
    // The explicit length 3 keeps the NUL and the y; built from the bare literal, the string would
    // end at x. The digest then covers x alone, since everything from the NUL onwards is left out,
    // the appended constant included.
    const Json body{{"a", std::string("x\0y", 3)}};
    EXPECT_EQ(requestSignature(Json::object(), body, kConstant), security::md5Hex("x"));
    // The expected value is the MD5 of abc. Plain md5Hex differs here: it hashes NUL bytes like
    // any others.
    EXPECT_EQ(security::signatureDigest(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(SignedAnswer, RoundTripsThroughTheApplicationsCheck) {
    const std::string json = R"({"header":{"respCode":200,"respMsg":"成功"},"body":{"price":"958.6"}})";
    const std::string answer = signAnswer(json, kConstant, kSeparator);
    // Spells out the layout by hand, so that signAnswer and verifyAnswer cannot drift together to
    // a different format and still agree.
    EXPECT_EQ(answer, security::md5Hex(json + kConstant) + kSeparator + security::base64Encode(json));
    EXPECT_EQ(verifyAnswer(answer, kConstant, kSeparator), json);
    // A second separator ends the payload.
    EXPECT_EQ(verifyAnswer(answer + kSeparator + "trailing", kConstant, kSeparator), json);
}

// One altered answer and the name it is reported under; the name follows the same rules as in
// SignedTextCase.
struct RefusedAnswerCase {
    const char* name;
    std::string answer;
};

// Answers may hold bytes such as 0xff that are not text, so only the name is printed.
void PrintTo(const RefusedAnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedAnswer : public ::testing::TestWithParam<RefusedAnswerCase> {};

const std::string kJson = R"({"header":{"respCode":200,"respMsg":"成功"},"body":{}})";
// Must stay below kConstant and kJson: objects at namespace scope in one file are initialised in
// order of definition, and this one reads both.
const std::string kGoodSignature = security::md5Hex(kJson + kConstant);

// Changes only the letters a to f of a digest. The cast to unsigned char is needed because
// std::toupper is undefined for negative values other than EOF, which a plain char may hold.
std::string upperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST_P(RefusedAnswer, GivesNothing) {
    // The comparison is with std::nullopt, so a returned empty string would fail as well.
    EXPECT_EQ(verifyAnswer(GetParam().answer, kConstant, kSeparator), std::nullopt);
}

// Where the encoding is at fault, the signature is right for the payload, so the refusal cannot
// come from a digest mismatch. For example, the payload {} encodes to e30= and the unpadded case
// sends e30 with the correct digest of {}K. Likewise the bytes c3 28 are signed correctly but are
// not UTF-8, because 28 is no continuation byte.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedAnswer,
    ::testing::Values(
        RefusedAnswerCase{"UpperCaseSignature",
                          upperCase(kGoodSignature) + kSeparator + security::base64Encode(kJson)},
        RefusedAnswerCase{"WrongConstant",
                          security::md5Hex(kJson + "L") + kSeparator + security::base64Encode(kJson)},
        RefusedAnswerCase{"NoSeparator", kGoodSignature + security::base64Encode(kJson)},
        RefusedAnswerCase{"NotBase64", kGoodSignature + kSeparator + "!!" + security::base64Encode(kJson)},
        RefusedAnswerCase{"UnpaddedBase64", security::md5Hex("{}" + kConstant) + kSeparator +
                                                security::base64EncodeUnpadded("{}")},
        RefusedAnswerCase{"AnswerNotUtf8",
                          kGoodSignature + kSeparator + security::base64Encode(kJson) + "\xff"},
        RefusedAnswerCase{"PayloadNotUtf8", security::md5Hex("\xc3\x28" + kConstant) + kSeparator +
                                                security::base64Encode("\xc3\x28")},
        RefusedAnswerCase{"Empty", ""}),
    [](const ::testing::TestParamInfo<RefusedAnswerCase>& info) { return std::string(info.param.name); });

// The accepted text mixes sequences of one, three and four bytes. The refused ones sit at the
// edges of the encoding: c0 af would decode to 2F, which fits in one byte; ed a0 80 to D800, the
// first surrogate; f4 90 80 80 to 110000, one past the last code point; and e9 87 lacks its third
// byte.
TEST(Utf8Check, AcceptsWellFormedTextOnly) {
    EXPECT_TRUE(security::isValidUTF8("金价 abc 😀"));
    EXPECT_FALSE(security::isValidUTF8("\xc0\xaf"));         // overlong "/"
    EXPECT_FALSE(security::isValidUTF8("\xed\xa0\x80"));     // a surrogate
    EXPECT_FALSE(security::isValidUTF8("\xf4\x90\x80\x80")); // above U+10FFFF
    EXPECT_FALSE(security::isValidUTF8("\xe9\x87"));         // cut short
}

} // namespace
