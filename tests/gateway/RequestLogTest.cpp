// The request log as the control API shows it: passwords masked, bytes that are not UTF-8 escaped in
// keys and values at any depth, kept envelopes read when shown, the oldest entries dropped beyond the
// capacity.
#include "gateway/control/RequestLog.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::json;

// Each call uses a log of its own, so a case sees nothing of the ones before it. The empty string
// and 0 make query return what the log holds, and at(0) throws if the entry was not kept, instead
// of handing back a null that could pass for a body.
Json shownBody(const Json& body) {
    gateway::RequestLog log;
    gateway::LoggedRequest entry;
    entry.body = body;
    log.append(std::move(entry));
    return log.query("", 0).at(0)["body"];
}

TEST(RequestLogTest, MasksPasswordsAndEscapesRawBytes) {
    struct Case {
        const char* what;
        Json body;
        Json shown;
    };
    // "pass" stays readable while "newPassWord" and "password\xFF" are masked: the key has to
    // contain the whole word, in any case. Escaping works byte by byte. In "\xC3\x28" the C3 opens
    // a two-byte character that 28 does not continue, so C3 becomes %C3 and 28 stays "(".
    const Case cases[] = {
        {"plain fields stay",
         {{"phone", "13800000001"}, {"name", "王小明"}},
         {{"phone", "13800000001"}, {"name", "王小明"}}},
        {"password keys in any case",
         {{"password", "a"}, {"newPassWord", "b"}, {"TRADEPASSWORD", "c"}, {"pass", "d"}},
         {{"password", "***"}, {"newPassWord", "***"}, {"TRADEPASSWORD", "***"}, {"pass", "d"}}},
        {"raw bytes in a value", {{"name", "价\xE4\xBB"}}, {{"name", "价%E4%BB"}}},
        {"raw bytes in a key", {{"k\xFF", "v"}, {"ok", "1"}}, {{"k%FF", "v"}, {"ok", "1"}}},
        {"raw bytes deep down",
         {{"list", Json::array({"\xC3\x28", Json{{"\xFE", "\xFF"}}})}},
         {{"list", Json::array({"%C3(", Json{{"%FE", "%FF"}}})}}},
        {"a password key with raw bytes", {{"password\xFF", "secret"}}, {{"password%FF", "***"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownBody(c.body), c.shown) << c.what;
}

TEST(RequestLogTest, AKeptEnvelopeIsShownReadAndMasked) {
    struct Case {
        const char* what;
        std::string envelope;
        Json header;
        Json body;
    };
    // A missing body is shown as an empty object. Where the header is an array, both parts come
    // out as empty objects, so a reader of the log gets the same shape for malformed text.
    const Case cases[] = {
        {"header and body",
         R"({"header":{"userid":"7","sign":"x"},"body":{"phone":"138","newPassword":"d41d8c"}})",
         {{"userid", "7"}, {"sign", "x"}},
         {{"phone", "138"}, {"newPassword", "***"}}},
        {"no body", R"({"header":{"token":"t"}})", {{"token", "t"}}, Json::object()},
        {"not an envelope", R"({"header":[1]})", Json::object(), Json::object()},
    };
    for (const Case& c : cases) {
        gateway::RequestLog log;
        gateway::LoggedRequest entry;
        entry.envelopeText = c.envelope;
        log.append(std::move(entry));
        const Json shown = log.query("", 0).at(0);
        EXPECT_EQ(shown["header"], c.header) << c.what;
        EXPECT_EQ(shown["body"], c.body) << c.what;
        // The search covers the whole shown entry, so the password may not slip out through
        // another field either, such as the unread envelope text.
        EXPECT_FALSE(shown.dump().find("d41d8c") != std::string::npos) << c.what;
    }
}

TEST(RequestLogTest, KeepsTheNewestEntriesUpToItsCapacity) {
    gateway::RequestLog log;
    const size_t extra = 5;
    for (size_t i = 0; i < gateway::RequestLog::kCapacity + extra; ++i) {
        gateway::LoggedRequest entry;
        entry.path = "/p" + std::to_string(i);
        log.append(std::move(entry));
    }
    const Json all = log.query("", 0);
    ASSERT_EQ(all.size(), gateway::RequestLog::kCapacity);
    // Numbers start at 1 and count dropped entries too. With 5 extra entries the numbers 1 to 5
    // are gone, and the oldest one left is 6, whose path is "/p5" because i starts at 0.
    EXPECT_EQ(all.front()["seq"], extra + 1);
    EXPECT_EQ(all.front()["path"], "/p" + std::to_string(extra));
    EXPECT_EQ(all.back()["seq"], gateway::RequestLog::kCapacity + extra);
    EXPECT_EQ(log.lastSeq(), static_cast<long long>(gateway::RequestLog::kCapacity + extra));
}

TEST(RequestLogTest, LongRequestsAreKeptCutWithTheirLength) {
    gateway::RequestLog log;
    const Json longBody{{"password", "d48509c92754ec1b"}, {"text", "价" + std::string(40000, 'x')}};
    // dump() writes keys in sorted order, so the header follows the 40000 letters of the body. A
    // plain cut of this text would lose it, yet it has to be shown below.
    const std::string data = Json{{"header", {{"sign", "x"}}}, {"body", longBody}}.dump();
    gateway::LoggedRequest entry;
    entry.path = "/PelloranGateWay/customer/feedBack";
    entry.keepEnvelope(data, *gateway::RequestEnvelope::parse(data));
    log.append(std::move(entry));
    gateway::LoggedRequest fields; // the form fields of a request that is not an envelope
    fields.path = "/versionManage/" + std::string(3000, 'p');
    fields.body = {{"list", Json::array({std::string(8000, 'a'), std::string(8000, 'b'), "c"})}};
    log.append(std::move(fields));

    const Json shown = log.query("", 0);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]["length"], data.size());
    EXPECT_EQ(shown[0]["header"], Json({{"sign", "x"}}));
    EXPECT_EQ(shown[0]["body"]["password"], "***");
    const std::string text = shown[0]["body"]["text"];
    EXPECT_EQ(text.rfind("价xxx", 0), 0u);
    EXPECT_LE(text.size(), gateway::RequestLog::kCutLength);
    // The strings in the list make 16001 characters and the path 3015, so the length passes 19000
    // with the path counted in.
    EXPECT_GT(shown[1].value("length", 0u), 19000u);
    EXPECT_EQ(shown[1]["path"].get<std::string>().size(), gateway::RequestLog::kCutLength);
    EXPECT_EQ(shown[1]["body"]["list"].size(), 1u) << "what lies beyond the cut is left out";
    EXPECT_FALSE(shownBody({{"short", "body"}}).contains("length"));
}

// Empty values cost room too: a long body of them is cut like any other.
TEST(RequestLogTest, ABodyOfEmptyValuesIsCutToo) {
    for (const Json& empty : {Json(""), Json::array(), Json::object()}) {
        gateway::RequestLog log;
        gateway::LoggedRequest entry;
        entry.path = "/p";
        entry.body = {{"list", Json::array()}};
        for (int i = 0; i < 100000; ++i)
            entry.body["list"].push_back(empty);
        log.append(std::move(entry));
        const Json shown = log.query("", 0);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_GT(shown[0].value("length", 0u), 100000u) << empty.dump();
        // Each empty value kept has to use up at least 8 bytes of the cut length, although it
        // holds no text.
        EXPECT_LE(shown[0]["body"]["list"].size(), gateway::RequestLog::kCutLength / 8) << empty.dump();
    }
}

TEST(RequestLogTest, KeepsTheNewestRequestsWithinItsBytes) {
    gateway::RequestLog log;
    for (int i = 0; i < 600; ++i) {
        gateway::LoggedRequest entry;
        entry.path = "/p" + std::to_string(i);
        // Even numbers are cut and odd ones stay whole, so the last entry, 599, must come back
        // with its 15000 characters and no length.
        entry.body = {{"text", std::string(i % 2 ? 15000 : 20000, 'y')}}; // kept whole, or cut
        log.append(std::move(entry));
    }
    EXPECT_LE(log.bytes(), gateway::RequestLog::kCapacityBytes);
    const Json shown = log.query("", 0);
    EXPECT_LT(shown.size(), 600u);
    EXPECT_GT(shown.size(), 400u) << "the cut ones take little room";
    EXPECT_EQ(shown.back()["path"], "/p599");
    EXPECT_EQ(shown.back()["body"]["text"].get<std::string>().size(), 15000u);
    EXPECT_FALSE(shown.back().contains("length"));
    log.clear();
    EXPECT_EQ(log.bytes(), 0u);
}

} // namespace
