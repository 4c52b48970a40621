/*
 * Exercises the gateway's envelope protocol end to end: a test client signs and posts requests to
 * the running simulator, and the tests compare the code, message and body of the answer. They also
 * pin the order of the server's checks: over-long values on the raw text, then the parsed
 * envelope's item counts, then the signature, then the action itself. Where an answer alone cannot
 * show at which step a request stopped, the tests look at the simulator's envelopesRead counter,
 * its request log, or what was stored. Settings are changed through the control endpoints, and
 * customers are seeded before they log in.
 */
#include "GatewayTestSupport.h"

#include "gateway/server/Simulator.h"
#include "platform/security/EnvelopeSignature.h"

#include <atomic>
#include <functional>
#include <thread>

namespace gatewaytest {
namespace {

// Adds to the gateway fixture one shared check for requests that must be turned away before
// parsing. Its ASSERT leaves just the helper, so a table loop that calls it goes on with its next
// row.
class ProtocolTest : public GatewayTest {
protected:
    // Sends a request for `action` with `post` and expects the refusal `code` with `message`, given on the
    // envelope's text: nothing of the envelope parsed, and so nothing of it logged.
    void expectRefusedOnTheText(const std::string& what, const std::string& action,
                                const std::function<GatewayAnswer()>& post, int code,
                                const std::string& message) {
        // A reference to the server's live counter, not a copy: the second load below sees what
        // the server did while answering. It is atomic because the server counts while the test
        // reads.
        const std::atomic<long long>& envelopesRead = server->simulator().state().envelopesRead;
        // Must be read before post() runs. Earlier requests of the same test, such as the login,
        // may have raised the counter already, so the difference counts and not the absolute
        // value.
        const long long readBefore = envelopesRead.load();
        const GatewayAnswer answer = post();
        ASSERT_TRUE(answer.verified) << what;
        EXPECT_EQ(answer.code, code) << what << ": " << answer.message;
        EXPECT_EQ(answer.message, message) << what;
        EXPECT_EQ(envelopesRead.load(), readBefore) << what << ": the envelope was parsed";
        // The log lists requests oldest first, so the last entry for this action is the one just
        // sent. It still carries the refusal's code, though its header and body are empty objects.
        const Json logged = control("GET", "/control/requests?path=" + action)["requests"].back();
        EXPECT_EQ(logged["respCode"], code) << what;
        EXPECT_EQ(logged["header"], Json::object()) << what << ": the log keeps what was never read";
        EXPECT_EQ(logged["body"], Json::object()) << what << ": the log keeps what was never read";
    }
};

TEST_F(ProtocolTest, AcceptsARequestSignedAsTheApplicationSignsIt) {
    GatewayAnswer answer = app->post("customer/getCurrentGoldPrice");
    ASSERT_TRUE(answer.verified) << answer.raw;
    EXPECT_EQ(answer.httpStatus, 200);
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.message, "成功");
    EXPECT_EQ(answer.body, Json({{"price", "958.6"}}));
}

TEST_F(ProtocolTest, RefusesABodyValueChangedAfterSigning) {
    seedCustomer("13800000001");
    Json header = app->header();
    const Json body{{"username", "13800000001"}, {"password", md5("abc123")}};
    // Signs the original body by hand. Passing false to postWithHeader below sends this sign as it
    // stands; a fresh one would match the changed body and the refusal would not occur.
    header["sign"] = security::requestSignature(header, body, settings.signingConstant);
    Json changed = body;
    changed["username"] = "13800000002";

    GatewayAnswer refused = app->postWithHeader("customer/login", header, changed, false);
    ASSERT_TRUE(refused.verified);
    EXPECT_EQ(refused.code, 9001);
    EXPECT_EQ(refused.message, "签名错误");
    EXPECT_TRUE(refused.body.is_object());

    // The same header and sign with the untouched body are accepted, which shows that the changed
    // username caused the refusal and not a badly computed sign. It also shows that a refused
    // attempt does not use up the sign.
    GatewayAnswer accepted = app->postWithHeader("customer/login", header, body, false);
    EXPECT_TRUE(accepted.ok()) << accepted.message;
}

TEST_F(ProtocolTest, RefusesRequestsThatAreNotSignedEnvelopes) {
    struct Case {
        const char* name;
        std::string form;
        int code;
    };
    // The third form decodes to {"body":{}} and the fourth to {"header":{},"body":{}}. An envelope
    // that lacks its shape gets 9000; one that has its shape but no sign gets 9001, the same code
    // as a wrong sign.
    const Case cases[] = {
        {"no data field", "other=1", 9000},
        {"data not JSON", "data=%7Bnot+json", 9000},
        {"header missing", "data=%7B%22body%22%3A%7B%7D%7D", 9000},
        {"sign missing", "data=%7B%22header%22%3A%7B%7D%2C%22body%22%3A%7B%7D%7D", 9001},
    };
    for (const Case& c : cases) {
        // postForm sends the form text as given, which lets the test send what the client's own
        // envelope building would not produce. decode then turns the raw reply into the same
        // answer type the other tests use.
        auto [status, raw] = app->postForm("/PelloranGateWay/customer/getCurrentGoldPrice", c.form);
        GatewayAnswer answer = app->decode(status, raw);
        ASSERT_TRUE(answer.verified) << c.name;
        EXPECT_EQ(answer.code, c.code) << c.name;
        EXPECT_FALSE(answer.message.empty()) << c.name;
    }
}

TEST_F(ProtocolTest, AcceptsThePricePollsOwnHeaderWithOrWithoutASession) {
    const Json pollHeader{{"pda_model", "iPhone7,2"},
                          {"sys_version", "9.3.2"},
                          {"app_version", "1.0.0"},
                          {"userid", ""},
                          {"token", ""},
                          {"device_id", "1213421432432"},
                          {"pda_type", "ios"}};
    EXPECT_TRUE(app->postWithHeader("customer/getCurrentGoldPrice", pollHeader, Json::object()).ok());

    // No customer is seeded in this test, so this userid and token belong to no session. The price
    // must be answered all the same, since the poll may go on with a session that has ended.
    Json staleSession = pollHeader;
    staleSession["userid"] = "10001";
    staleSession["token"] = "no-such-token";
    GatewayAnswer answer = app->postWithHeader("customer/getCurrentGoldPrice", staleSession, Json::object());
    EXPECT_TRUE(answer.ok());
    EXPECT_EQ(answer.body["price"], "958.6");
}

TEST_F(ProtocolTest, SignsNumericBodyValuesAsDecimalText) {
    // The numbers 2 and 3 go out as JSON numbers, and client and server must turn them into the
    // same text or the signatures differ. Page 2 of size 3 starts at offset (2 - 1) * 3 = 3, so
    // the title checked below is that of the fourth item.
    GatewayAnswer answer =
        app->post("information/goldlInformationList", {{"pageNo", 2}, {"pageSize", 3}, {"newsType", "1"}});
    ASSERT_TRUE(answer.ok()) << answer.message;
    ASSERT_EQ(answer.body["data"].size(), 3u);
    EXPECT_EQ(answer.body["data"][0]["news_title"], "实物黄金消费旺季来临");
}

// `character` `count` times.
std::string repeatedCharacter(const char* character, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += character;
    return text;
}

// `count` characters of one UTF-16 unit and three UTF-8 bytes each.
std::string hanziOfLength(int count) {
    return repeatedCharacter("金", count);
}

// 100 characters outside the basic plane, two UTF-16 units each.
const std::string kAstral200Units = repeatedCharacter("\xf0\xa0\x80\x80", 100);

// Every value of every action has a bound: beyond the limits of the customer's own texts, any other value
// is at most 200 UTF-16 units long (a value that is not a text by its JSON text).
TEST_F(ProtocolTest, EveryBodyValueHasALengthLimit) {
    seedCustomer("13800000001", {{"balances", {{"gold_active", "1"}}}});
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    const std::string units200(200, 'a');
    struct Case {
        const char* what;
        std::string action;
        Json body;
        int code;
    };
    // A row that expects a code such as 1001, 1110 or 2108 shows that the value passed the general
    // limit and reached the action's own checks. The limit counts UTF-16 units: 100 astral
    // characters are 200 units and pass, one more letter makes 201. For a list the JSON text
    // counts, brackets and quotes included: 196 + 4 = 200 passes, 197 + 4 = 201 does not. Feedback
    // and greetings keep refusals of their own instead of 9003.
    const Case cases[] = {
        {"a number of 200 digits", "customer/login", {{"username", std::string(200, '1')}}, 1001},
        {"a number of 201 digits", "customer/login", {{"username", std::string(201, '1')}}, 9003},
        {"an order's fixed text",
         "deal/regOrderNoBySn",
         {{"buyType", "1"}, {"productname", units200 + "a"}},
         9003},
        {"astral characters", "customer/getGoldDetail", {{"productId", kAstral200Units + "a"}}, 9003},
        {"astral characters within the limit",
         "customer/getGoldDetail",
         {{"productId", kAstral200Units}},
         1110},
        {"a list", "person/couponList", {{"page", Json::array({units200})}}, 9003},
        // A value that is not a text by its JSON text, counted in units as a text is: {"":"...66 CJK..."}
        // is 72 units (204 bytes).
        {"an object of 72 units", "person/couponList", {{"page", {{"", hanziOfLength(66)}}}}, 2108},
        {"a list of 200 units", "person/couponList", {{"page", Json::array({hanziOfLength(196)})}}, 2108},
        {"a list of 201 units", "person/couponList", {{"page", Json::array({hanziOfLength(197)})}}, 9003},
        {"a long key", "customer/getProcedureRate", {{units200 + "a", "1"}}, 9003},
        {"feedback", "customer/feedBack", {{"feedback", std::string(301, 'a')}}, 1041},
        {"a greeting", "redEnvelope/sendRedEnvelope", {{"remarks", std::string(21, 'a')}}, 1080},
    };
    for (const Case& c : cases) {
        const GatewayAnswer answer = app->post(c.action, c.body);
        EXPECT_EQ(answer.code, c.code) << c.what << ": " << answer.message;
        // The rest of the message depends on the key at fault, so the loop looks for the common
        // part; the full wording is compared once after it.
        if (c.code == 9003) {
            EXPECT_NE(answer.message.find("输入内容过长"), std::string::npos) << c.what;
        }
    }
    EXPECT_EQ(app->post("customer/login", {{"username", std::string(201, '1')}}).message,
              "输入内容过长：username最多200个字");
}

// Header values have the limits of body values, checked before the action runs: a price alert is stored
// with the header's device_id.
TEST_F(ProtocolTest, EveryHeaderValueHasALengthLimit) {
    seedCustomer("13800000001");
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    // The alert stored first, with maxprice 990. The rows below try to store 995 instead, so a
    // refused request that was acted on anyway would show up in the stored price.
    const Json alert{{"maxpriceon", "0"}, {"maxprice", "990"}, {"minpriceon", "1"}, {"minprice", ""}};
    ASSERT_TRUE(app->post("customer/setWarningGoldPrice", alert).ok());
    Json changed = alert;
    changed["maxprice"] = "995";
    struct Case {
        const char* what;
        std::string key;
        Json value;
        std::string refusal; // "" when taken
    };
    // The accepted row has to stay last: it stores the changed alert, and a refused row after it
    // would no longer find the first alert in place. Its 200 characters take 600 bytes, so a limit
    // counted in bytes would refuse it. An over-long key is refused without being repeated in the
    // message.
    const Case cases[] = {
        {"201 units", "device_id", kAstral200Units + "a", "输入内容过长：device_id最多200个字"},
        {"900,000 characters", "device_id", std::string(900000, 'x'), "输入内容过长：device_id最多200个字"},
        {"a list by its JSON text", "pda_model", Json::array({hanziOfLength(197)}),
         "输入内容过长：pda_model最多200个字"},
        {"a long key", std::string(201, 'k'), "1", "输入内容过长，每项最多200个字"},
        {"200 units", "device_id", hanziOfLength(200), ""},
    };
    for (const Case& c : cases) {
        Json header = app->header();
        header[c.key] = c.value;
        const GatewayAnswer answer = app->postWithHeader("customer/setWarningGoldPrice", header, changed);
        ASSERT_TRUE(answer.verified) << c.what;
        EXPECT_EQ(answer.code, c.refusal.empty() ? 200 : 9003) << c.what << ": " << answer.message;
        if (!c.refusal.empty()) {
            EXPECT_EQ(answer.message, c.refusal) << c.what;
            // Asked with the client's ordinary header, so the bad value of this row has no part in
            // the reading.
            EXPECT_EQ(app->post("customer/getWarningGoldPrice").body, alert) << c.what << " was stored";
        }
    }
    EXPECT_EQ(app->post("customer/getWarningGoldPrice").body, changed);
}

// The number of keys and list elements (items) is bounded too: the header, the body and the rest of the
// envelope ("data") each hold at most 100, counted at every depth, far more than the application sends
// (its largest body, the older delivery form's, has 25 keys; its header 9). A request beyond them is
// refused before its signature is checked, so that none builds a large structure first.
TEST_F(ProtocolTest, AHeaderABodyAndTheEnvelopeHoldAtMost100Items) {
    // Takes the object by value and returns the filled copy, so one base object can serve several
    // rows. The added keys are k0, k1 and so on, which do not collide with the keys the rows bring
    // along.
    auto withKeys = [](int count, Json object) {
        for (int i = 0; i < count; ++i)
            object["k" + std::to_string(i)] = "1";
        return object;
    };
    const Json none = Json::object();
    struct Case {
        const char* what;
        Json header; // added to the application's header of 9 keys
        Json body;
        bool rightlySigned;
        std::string refusal; // "" when taken
    };
    // Keys and list elements count alike, and a container's own key counts too. 95 keys, the key
    // list and its 4 elements make 95 + 1 + 4 = 100; a fifth element makes 101. Nested, 97 keys
    // with a, b and c make 100, and d is one too many. In the header, the application's 9 keys and
    // 91 more make 100. An empty refusal stands for code 200.
    const Case cases[] = {
        {"100 body keys", none, withKeys(100, none), true, ""},
        {"101 body keys", none, withKeys(101, none), true, "输入内容过多：body最多100项"},
        {"101 body keys, signed wrong", none, withKeys(101, none), false, "输入内容过多：body最多100项"},
        {"a list's elements", none, withKeys(95, {{"list", {1, 2, 3, 4}}}), true, ""},
        {"a list's elements, one more", none, withKeys(95, {{"list", {1, 2, 3, 4, 5}}}), true,
         "输入内容过多：body最多100项"},
        {"nested objects", none, withKeys(97, {{"a", {{"b", {{"c", "1"}}}}}}), true, ""},
        {"nested objects, one more", none, withKeys(97, {{"a", {{"b", {{"c", "1"}, {"d", "1"}}}}}}), true,
         "输入内容过多：body最多100项"},
        {"100 header keys", withKeys(91, none), none, true, ""},
        {"101 header keys", withKeys(92, none), none, true, "输入内容过多：header最多100项"},
    };
    for (const Case& c : cases) {
        Json header = app->header();
        header.update(c.header);
        // A sign of 32 zeros stands in for a wrong one, sent unchanged because rightlySigned is
        // false. Getting 9003 here instead of 9001 shows that the count is checked before the
        // signature.
        if (!c.rightlySigned) header["sign"] = std::string(32, '0');
        const GatewayAnswer answer =
            app->postWithHeader("customer/getCurrentGoldPrice", header, c.body, c.rightlySigned);
        ASSERT_TRUE(answer.verified) << c.what;
        EXPECT_EQ(answer.code, c.refusal.empty() ? 200 : 9003) << c.what << ": " << answer.message;
        if (!c.refusal.empty()) {
            EXPECT_EQ(answer.message, c.refusal) << c.what;
        }
    }

    // Members beside the header and the body are no part of the signature, and are bounded as well.
    Json header = app->header();
    // One signature serves both rounds below, because the header and the empty body stay the same
    // while just the extra list grows. The smaller round is accepted, which confirms that the
    // extra member leaves the signature valid.
    header["sign"] = security::requestSignature(header, Json::object(), settings.signingConstant);
    for (int extra : {97, 98}) { // with "header", "body" and "extra": 100, then 101
        Json envelope{{"header", header}, {"body", Json::object()}, {"extra", Json::array()}};
        for (int i = 0; i < extra; ++i)
            envelope["extra"].push_back(i);
        const GatewayAnswer answer = app->postEnvelope("customer/getCurrentGoldPrice", envelope);
        EXPECT_EQ(answer.code, extra == 97 ? 200 : 9003) << extra << ": " << answer.message;
        if (extra == 98) {
            EXPECT_EQ(answer.message, "输入内容过多：data最多100项");
        }
    }
}

// A value far beyond its limit is refused on the envelope's text, with the refusal its key has, before
// anything of the envelope is parsed and so before its signature is checked: nothing of it is logged.
TEST_F(ProtocolTest, AnOverLongValueIsRefusedOnTheTextBeforeTheEnvelopeIsRead) {
    seedCustomer("13800000001");
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    const std::string longText(900'000, 'x');
    struct Case {
        const char* what;
        std::string action;
        Json header; // added to the application's header
        Json body;
        bool rightlySigned;
        int code;
        std::string message;
    };
    // In the row of 150,000 quotes each quote is escaped as two characters in the JSON text, so
    // the check on the text must not take an escaped quote for the end of the value. Feedback
    // keeps its own code 1041, as it does when the action refuses it. A text inside a list is
    // reported under the body key that holds the list, here page. The row signed wrong still
    // expects 9003, since the signature is not looked at by then.
    const Case cases[] = {
        {"a header value",
         "customer/getCurrentGoldPrice",
         {{"device_id", longText}},
         Json::object(),
         true,
         9003,
         "输入内容过长：device_id最多200个字"},
        {"a body value",
         "customer/getCurrentGoldPrice",
         Json::object(),
         {{"remark", longText}},
         true,
         9003,
         "输入内容过长：remark最多200个字"},
        {"a body value, signed wrong",
         "customer/getCurrentGoldPrice",
         Json::object(),
         {{"remark", longText}},
         false,
         9003,
         "输入内容过长：remark最多200个字"},
        {"escaped characters",
         "customer/getCurrentGoldPrice",
         Json::object(),
         {{"remark", std::string(150'000, '"')}},
         true,
         9003,
         "输入内容过长：remark最多200个字"},
        {"a customer's own text",
         "customer/feedBack",
         Json::object(),
         {{"feedback", longText}},
         true,
         1041,
         "意见反馈不能超过300字"},
        {"a text in a list",
         "person/couponList",
         Json::object(),
         {{"page", Json::array({longText})}},
         true,
         9003,
         "输入内容过长：page最多200个字"},
        {"a key",
         "customer/getCurrentGoldPrice",
         Json::object(),
         {{longText, "1"}},
         true,
         9003,
         "输入内容过长，每项最多200个字"},
    };
    for (const Case& c : cases) {
        Json header = app->header();
        header.update(c.header);
        if (!c.rightlySigned) header["sign"] = std::string(32, '0');
        // The lambda captures the header and the row by reference. That holds because the helper
        // calls it before returning, while both are still alive; the helper must not keep it for
        // later.
        expectRefusedOnTheText(
            c.what, c.action, [&] { return app->postWithHeader(c.action, header, c.body, c.rightlySigned); },
            c.code, c.message);
    }
    // The counterpart to the loop: an ordinary request raises the counter by exactly one. Without
    // this, a counter that stood still for some other reason would let all the rows above pass.
    const std::atomic<long long>& envelopesRead = server->simulator().state().envelopesRead;
    const long long readBefore = envelopesRead.load();
    EXPECT_TRUE(app->post("customer/getCurrentGoldPrice").ok());
    EXPECT_EQ(envelopesRead.load(), readBefore + 1) << "an envelope within its limits is read";
}

// The text an envelope holds where a number is to be written.
const std::string kProtocolNumberHere = "number here";

// The JSON text of `envelope` with `number` written, as it is, in the place of kProtocolNumberHere.
std::string protocolTextWithNumber(const Json& envelope, const std::string& number) {
    // The placeholder is searched for with its quotes, and the quotes are replaced too, so
    // {"remark":"number here"} with 777 becomes {"remark":777}, a bare number. Working on the text
    // keeps the number's spelling, which a Json value would not. The envelope must hold the
    // placeholder: otherwise find gives npos and replace throws std::out_of_range. Where it occurs
    // more than once, the first is replaced.
    std::string text = envelope.dump();
    const std::string placeholder = Json(kProtocolNumberHere).dump();
    return text.replace(text.find(placeholder), placeholder.size(), number);
}

// A number is at most 20 characters long as sent, wherever it lies in the envelope: the longest paging
// number, a whole number of 64 bits. A longer one is refused on the envelope's text with the refusal of
// an over-long value of its key (of "data" beside the header and the body), before anything is parsed:
// a number of 900,000 digits, or 1e-900000 written out, once went to the JSON reader whole.
TEST_F(ProtocolTest, AnOverLongNumberIsRefusedOnTheTextBeforeTheEnvelopeIsRead) {
    seedCustomer("13800000001");
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    const std::string digits(900'000, '7');
    // The largest unsigned 64-bit number, 20 digits. One digit or a minus sign more makes 21
    // characters, which is where the last two rows of the table go over the limit.
    const std::string longestPage = "18446744073709551615";
    struct Case {
        const char* what;
        std::string action;
        Json header; // added to the application's header
        Json body;
        Json beside; // members beside the header and the body
        std::string number;
        int code;
        std::string message;
    };
    const Json here = kProtocolNumberHere;
    const Json none = Json::object();
    // Length as written decides, not value: 1e- followed by zeros equals 1, yet it is refused for
    // its 900,003 characters. The key named in the message is the outermost one inside the header
    // or the body, so a number at k within page is reported as page. A number in any other member
    // is reported as data, not under that member's key.
    const Case cases[] = {
        {"a number of 900,000 digits",
         "customer/getCurrentGoldPrice",
         none,
         {{"remark", here}},
         none,
         digits,
         9003,
         "输入内容过长：remark最多200个字"},
        {"1e-900000 written out",
         "customer/getCurrentGoldPrice",
         none,
         {{"remark", here}},
         none,
         "0." + std::string(899'999, '0') + "1",
         9003,
         "输入内容过长：remark最多200个字"},
        {"a long exponent",
         "customer/getCurrentGoldPrice",
         none,
         {{"remark", here}},
         none,
         "1e-" + std::string(900'000, '0'),
         9003,
         "输入内容过长：remark最多200个字"},
        {"a long negative number",
         "customer/getCurrentGoldPrice",
         none,
         {{"remark", here}},
         none,
         "-" + digits,
         9003,
         "输入内容过长：remark最多200个字"},
        {"nested in the body",
         "customer/getCurrentGoldPrice",
         none,
         {{"page", Json::array({{{"k", here}}})}},
         none,
         digits,
         9003,
         "输入内容过长：page最多200个字"},
        {"in the header",
         "customer/getCurrentGoldPrice",
         {{"device_id", here}},
         none,
         none,
         digits,
         9003,
         "输入内容过长：device_id最多200个字"},
        {"beside the header and the body",
         "customer/getCurrentGoldPrice",
         none,
         none,
         {{"extra", Json::array({here})}},
         digits,
         9003,
         "输入内容过长：data最多200个字"},
        {"in a customer's own text",
         "customer/feedBack",
         none,
         {{"feedback", here}},
         none,
         digits,
         1041,
         "意见反馈不能超过300字"},
        {"a page one digit longer than the longest",
         "person/couponList",
         none,
         {{"page", here}, {"size", 10}},
         none,
         longestPage + "0",
         9003,
         "输入内容过长：page最多200个字"},
        {"a page one sign longer than the longest",
         "person/couponList",
         none,
         {{"page", here}, {"size", 10}},
         none,
         "-" + longestPage,
         9003,
         "输入内容过长：page最多200个字"},
    };
    for (const Case& c : cases) {
        Json header = app->header();
        header.update(c.header);
        // Signed while the body still holds the placeholder, so the sign does not fit the number
        // sent in its place. That does not matter here, because the refusal has to come before the
        // signature is checked.
        header["sign"] = security::requestSignature(header, c.body, settings.signingConstant);
        Json envelope{{"header", header}, {"body", c.body}};
        envelope.update(c.beside);
        // postData sends the finished text as it is. A client that parsed and wrote it again would
        // lose the number's spelling, and with it what the row tests.
        expectRefusedOnTheText(
            c.what, c.action,
            [&] { return app->postData(c.action, protocolTextWithNumber(envelope, c.number)); }, c.code,
            c.message);
    }

    // The longest paging numbers, a whole number of 64 bits either way, are read as pages beyond any list.
    for (const Json& page : {Json(18446744073709551615ULL), Json(-9223372036854775807LL - 1)}) {
        // Guards the two inputs: each must be written with exactly 20 characters, the longest form
        // allowed. The smallest signed number has 19 digits and a sign. It is written as
        // -9223372036854775807 - 1 because 9223372036854775808 does not fit a long long literal.
        ASSERT_EQ(page.dump().size(), 20u);
        const GatewayAnswer answer =
            app->post("information/goldlInformationList", {{"pageNo", page}, {"pageSize", 10}});
        EXPECT_TRUE(answer.ok()) << page << ": " << answer.message;
        EXPECT_EQ(answer.body["data"], Json::array()) << page;
    }
    // The coupon list has its own field names, page and size for the request and list for the
    // answer, so it is checked apart from the news. It takes the same huge page and answers with
    // an empty list.
    const GatewayAnswer coupons =
        app->post("person/couponList", {{"page", 18446744073709551615ULL}, {"size", 10}});
    EXPECT_TRUE(coupons.ok()) << coupons.message;
    EXPECT_EQ(coupons.body["list"], Json::array());
}

TEST_F(ProtocolTest, RoutesWithAndWithoutTheConfiguredRouteSegment) {
    // With /v2 configured, both /v2 and no segment are served, while any other segment, such as
    // /v3, gets HTTP status 404 instead of a signed answer code.
    control("POST", "/control/config", {{"routeSegment", "/v2"}});
    EXPECT_TRUE(app->post("customer/getCurrentGoldPrice", Json::object(), "/v2").ok());
    EXPECT_TRUE(app->post("customer/getCurrentGoldPrice", Json::object(), "").ok());
    EXPECT_EQ(app->post("customer/getCurrentGoldPrice", Json::object(), "/v3").httpStatus, 404);

    const Json logged = control("GET", "/control/requests?path=customer/getCurrentGoldPrice")["requests"];
    // Three entries for three requests: the one answered with 404 is logged as well. The entries
    // stand in the order sent, so index 0 is the /v2 request and index 1 the one without a
    // segment.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0]["segment"], "/v2");
    EXPECT_EQ(logged[0]["path"], "/PelloranGateWay/v2/customer/getCurrentGoldPrice");
    EXPECT_EQ(logged[1]["segment"], "");
}

TEST_F(ProtocolTest, AnswersUnknownActionsAndBlockedVersionsSigned) {
    GatewayAnswer unknown = app->post("customer/noSuchAction");
    ASSERT_TRUE(unknown.verified);
    EXPECT_EQ(unknown.code, 9002);

    // 1.0.0 has to match the version the test client sends in its header, or the request would be
    // answered as usual. The unknown action is tried before this, while no version is blocked.
    control("POST", "/control/config", {{"blockedAppVersions", {"1.0.0"}}, {"dowUrl", "/download"}});
    GatewayAnswer blocked = app->post("customer/getCurrentGoldPrice");
    ASSERT_TRUE(blocked.verified);
    EXPECT_EQ(blocked.code, 700);
    // A dowUrl that is a path is completed with the server's address, so /download becomes the
    // base URL followed by /download. The version check in the next test returns a full URL
    // unchanged.
    EXPECT_EQ(blocked.body["dowUrl"], server->baseURL() + "/download");
}

TEST_F(ProtocolTest, AnswersTheVersionCheckFromItsConfiguration) {
    // Asked once before any setting is changed, which pins the defaults, and again afterwards. The
    // second answer must show all three new values, so the configuration is read at the time of
    // the request.
    EXPECT_EQ(app->post("version/queryVersion").body,
              Json({{"isNewVersion", "1"}, {"updateLevel", "0"}, {"dowUrl", ""}}));
    control("POST", "/control/config",
            {{"isNewVersion", "0"}, {"updateLevel", "2"}, {"dowUrl", "http://x/y"}});
    EXPECT_EQ(app->post("version/queryVersion").body,
              Json({{"isNewVersion", "0"}, {"updateLevel", "2"}, {"dowUrl", "http://x/y"}}));
}

TEST_F(ProtocolTest, ServesConcurrentClientsConsistently) {
    const std::string userid = seedCustomer("13800000001", {{"login", true}});
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    std::vector<std::thread> threads;
    threads.reserve(8);
    std::atomic<int> failures{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            // Each thread has a client of its own, so the client's state is not shared between
            // threads. The clients do not log in; they take over the token of the one login above,
            // so all 80 requests, 8 threads of 10, run on the same session.
            AppClient client(server->baseURL(), settings);
            client.setToken(app->token());
            for (int i = 0; i < 10; ++i) {
                GatewayAnswer answer = client.postWithHeader("customer/getMainPageData",
                                                             Json{{"pda_model", "m"},
                                                                  {"sys_version", "s"},
                                                                  {"app_version", "1"},
                                                                  {"userid", userid},
                                                                  {"token", app->token()},
                                                                  {"device_id", userid},
                                                                  {"phone", "13800000001"},
                                                                  {"pda_type", "ios"}},
                                                             Json::object());
                // Failures are counted and not asserted here, so a failing request does not end
                // its thread early and the check after the joins covers the whole run. The counter
                // is atomic because eight threads raise it.
                if (!answer.ok()) ++failures;
            }
        });
    }
    // The threads hold references to locals of this test, such as userid and failures, so they
    // must be joined before it ends. Destroying a std::thread that is still joinable would also
    // terminate the program. The count is final after the last join.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
} // namespace gatewaytest
