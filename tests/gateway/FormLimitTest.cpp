// Queries and forms are held to the few fields the simulator reads: their fields are counted on the
// text as sent, a coded body's as it inflates, and one of more fields is refused before any is made,
// while an address that reads no body decodes none. Forms of many empty fields once cost goldgw a
// multimap of every field: 1 MB of "a&" 0.27 s of processor time and 56 MB, and 128 of its 1,054-byte
// gzip at once took goldgw to 4-5 GB.
#include "GatewayTestSupport.h"
#include "GoldgwProcess.h"
#include "RawConnection.h"

#include "gateway/server/FormFieldCount.h"
#include "platform/security/EnvelopeSignature.h"

#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace gatewaytest {
namespace {

using namespace std::chrono_literals;

constexpr long long kFormLimitMegabyte = 1 << 20;
const std::string kFormLimitTooMany = "the form holds more than 8 fields\n";
const std::string kFormLimitQueryTooMany = "the query holds more than 8 fields\n";

// 1 MB of "a&": 524,288 fields without a value.
std::string formLimitEmptyFields() {
    std::string text;
    text.reserve(kFormLimitMegabyte);
    while (text.size() < kFormLimitMegabyte)
        text += "a&";
    return text;
}

// `text` in the gzip coding, compressed as tightly as zlib does.
std::string formLimitGzip(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string coded(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(coded.data());
    stream.avail_out = static_cast<uInt>(coded.size());
    deflate(&stream, Z_FINISH);
    coded.resize(stream.total_out);
    deflateEnd(&stream);
    return coded;
}

// A request of `method` to `target` with a form body in `coding` ("" for none).
std::string formLimitRequest(const std::string& method, const std::string& target, const std::string& body,
                             const std::string& coding = "") {
    return method + " " + target +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           (coding.empty() ? "" : "Content-Encoding: " + coding + "\r\n") +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Sends `request` on a connection of its own and gives the answer.
std::string formLimitExchange(int port, const std::string& request) {
    RawConnection connection(port);
    EXPECT_TRUE(connection.send(request));
    return connection.receive(30s, holdsWholeAnswer);
}

// The padding fields "p1=1&p2=1..." that bring a form of `fields` fields to `total`.
std::string formLimitPadding(int fields, int total) {
    std::string padding;
    for (int i = fields + 1; i <= total; ++i)
        padding += "&p" + std::to_string(i) + "=1";
    return padding;
}

// A form is counted on every address, read there or not. Against the goldgw program itself, so that its
// processor time is its own.
TEST(FormLimit, AFormOfManyEmptyFieldsIsRefusedOnEveryAddressAndCostsLittle) {
    GoldgwProcess goldgw;
    ASSERT_GT(goldgw.port(), 0) << "goldgw did not start";
    const std::string form = formLimitEmptyFields();
    const std::string gzip = formLimitGzip(form);
    EXPECT_LE(gzip.size(), 1100u);
    std::string longQuery; // as many fields as a request line of 8 KB holds
    while (longQuery.size() < 8000)
        longQuery += "a&";
    const struct {
        const char* what;
        std::string request;
        int status;
        std::string text;
    } cases[] = {
        {"1 MB of a& to an action",
         formLimitRequest("POST", "/PelloranGateWay/customer/getCurrentGoldPrice", form), 400,
         kFormLimitTooMany},
        {"its gzip to an action", formLimitRequest("POST", "/PelloranGateWay/customer/login", gzip, "gzip"),
         400, kFormLimitTooMany},
        {"1 MB of a& to the version query",
         formLimitRequest("POST", "/versionManage/versionManage/getProductVersion", form), 400,
         kFormLimitTooMany},
        {"its gzip to the claim page",
         formLimitRequest("POST", "/PelloranGateWay/hongbao.jsp?id=1", gzip, "gzip"), 400, kFormLimitTooMany},
        {"1 MB of a& to /health", formLimitRequest("POST", "/health", form), 400, kFormLimitTooMany},
        {"its gzip to /health", formLimitRequest("POST", "/health", gzip, "gzip"), 400, kFormLimitTooMany},
        {"its gzip in a DELETE of /health", formLimitRequest("DELETE", "/health", gzip, "gzip"), 400,
         kFormLimitTooMany},
        {"its gzip to a picture", formLimitRequest("POST", "/img/news1.png", gzip, "gzip"), 400,
         kFormLimitTooMany},
        {"a query of 4,000 fields",
         "GET /goldGame/intoGameByPhone?" + longQuery + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 400,
         kFormLimitQueryTooMany},
        {"the same to /health", "GET /health?" + longQuery + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 400,
         kFormLimitQueryTooMany},
    };
    const double cpuBefore = goldgw.cpuSeconds();
    for (const auto& c : cases) {
        const std::string answer = formLimitExchange(goldgw.port(), c.request);
        EXPECT_EQ(statusOf(answer), c.status) << c.what << ": " << answer.substr(0, 200);
        EXPECT_EQ(bodyOf(answer), c.text) << c.what;
    }
    // Once 0.27 s each for a form of 1 MB, 0.10 s for its gzip.
    const double cpu = goldgw.cpuSeconds() - cpuBefore;
    EXPECT_LT(cpu, 1.0) << "goldgw spent " << cpu << " s of processor time on " << std::size(cases)
                        << " requests";
}

// 128 connections each sending the 1,054 bytes of gzip of 1 MB of "a&" at once: goldgw is ended as soon
// as it holds 100 MB more than at the start, which it once passed within a fraction of a second.
TEST(FormLimit, A128GzipFormsAtOnceLeaveGoldgwWithin100MB) {
    constexpr int kConnections = 128;
    constexpr long long kMostGrowth = 100 * kFormLimitMegabyte;
    GoldgwProcess goldgw;
    ASSERT_GT(goldgw.port(), 0) << "goldgw did not start";
    const std::string request = formLimitRequest("POST", "/PelloranGateWay/customer/getCurrentGoldPrice",
                                                 formLimitGzip(formLimitEmptyFields()), "gzip");
    ASSERT_EQ(statusOf(formLimitExchange(goldgw.port(), "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")),
              200);
    std::this_thread::sleep_for(1500ms); // quiet for a second: goldgw hands back what it freed
    const long long start = goldgw.residentBytes();
    const bool peakReset = goldgw.resetPeak();
    const double cpuBefore = goldgw.cpuSeconds();

    std::atomic<bool> done{false};
    std::atomic<long long> mostSeen{start};
    std::thread watch([&] {
        while (!done) {
            const long long resident = goldgw.residentBytes();
            mostSeen = std::max(mostSeen.load(), resident);
            if (resident - start > kMostGrowth) {
                goldgw.kill(); // it has failed; do not let it take the machine's memory
                return;
            }
            std::this_thread::sleep_for(2ms);
        }
    });
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (int i = 0; i < kConnections; ++i) {
        connections.push_back(std::make_unique<RawConnection>(goldgw.port()));
        EXPECT_TRUE(connections.back()->send(request)) << i;
    }
    int refused = 0;
    for (auto& connection : connections) {
        const std::string answer = connection->receive(60s, holdsWholeAnswer);
        refused += statusOf(answer) == 400 && bodyOf(answer) == kFormLimitTooMany;
    }
    const double cpu = goldgw.cpuSeconds() - cpuBefore;
    const long long peak =
        peakReset ? std::max(goldgw.peakResidentBytes(), mostSeen.load()) : mostSeen.load();
    done = true;
    watch.join();
    EXPECT_EQ(refused, kConnections);
    EXPECT_LT(peak - start, kMostGrowth)
        << "goldgw grew from " << (start >> 20) << " MB to " << (peak >> 20) << " MB";
    // Once 42 s of processor time.
    EXPECT_LT(cpu, 5.0) << "goldgw spent " << cpu << " s of processor time";
}

class FormLimitTest : public GatewayTest {
protected:
    // The form of a signed price poll: one field, "data".
    std::string pricePollForm() {
        Json header = app->header();
        const Json body = Json::object();
        header["sign"] = security::requestSignature(header, body, settings.signingConstant);
        return httplib::detail::params_to_query_str(
            {{"data", Json{{"header", header}, {"body", body}}.dump()}});
    }
    std::string exchange(const std::string& request) { return formLimitExchange(server->port(), request); }
    size_t logged() { return control("GET", "/control/requests")["requests"].size(); }
};

TEST_F(FormLimitTest, TheEnvelopesFormIsReadWithinTheLimitCodedOrNot) {
    const std::string path = "/PelloranGateWay/customer/getCurrentGoldPrice";
    for (const std::string coding : {"", "gzip"}) {
        SCOPED_TRACE(coding);
        const std::string atLimit = pricePollForm() + formLimitPadding(1, 8);
        const std::string request =
            formLimitRequest("POST", path, coding.empty() ? atLimit : formLimitGzip(atLimit), coding);
        const std::string answer = exchange(request);
        GatewayAnswer poll = app->decode(statusOf(answer), bodyOf(answer));
        EXPECT_TRUE(poll.ok()) << answer.substr(0, 300);
        EXPECT_EQ(poll.body.value("price", ""), "958.6");

        const std::string beyond = atLimit + "&p9=1";
        const size_t before = logged();
        const std::string refused =
            exchange(formLimitRequest("POST", path, coding.empty() ? beyond : formLimitGzip(beyond), coding));
        EXPECT_EQ(statusOf(refused), 400) << refused.substr(0, 200);
        EXPECT_EQ(bodyOf(refused), kFormLimitTooMany);
        EXPECT_EQ(logged(), before) << "a refused form reaches nothing";
    }
}

TEST_F(FormLimitTest, AClaimFormAtTheLimitClaimsAndOneFieldMoreIsRefused) {
    const std::string sender = "13800000101", claimer = "13800000102";
    seedCustomer(sender, {{"balances", {{"gold_active", "10"}}}});
    seedCustomer(claimer);
    const Json sent = control("POST", "/control/redPackets",
                              {{"from", sender}, {"type", "1"}, {"weight", "0.5"}, {"num", 2}});
    const std::string url = sent.value("url", "");
    const std::string page = url.substr(url.find("/PelloranGateWay"));

    ASSERT_NE(
        exchange(formLimitRequest("POST", page, "action=code&phone=" + claimer + formLimitPadding(2, 8)))
            .find("验证码已发送"),
        std::string::npos);
    const std::string code = control("GET", "/control/sms?phone=" + claimer)["code"];
    const std::string claim = "action=claim&phone=" + claimer + "&code=" + code;
    const std::string beyond = exchange(formLimitRequest("POST", page, claim + formLimitPadding(3, 9)));
    EXPECT_EQ(statusOf(beyond), 400);
    EXPECT_EQ(bodyOf(beyond), kFormLimitTooMany);
    const std::string claimed = exchange(formLimitRequest("POST", page, claim + formLimitPadding(3, 8)));
    EXPECT_EQ(statusOf(claimed), 200);
    EXPECT_NE(claimed.find("领取成功"), std::string::npos) << bodyOf(claimed).substr(0, 400);
}

TEST_F(FormLimitTest, TheVersionQueryAndAPagesQueryAreReadAtTheLimit) {
    const std::string version = "/versionManage/versionManage/getProductVersion";
    const std::string device = "pda_model=iPhone7%2C2&sys_version=9.3.2&app_version=1.0.0&pda_type=ios";
    const std::string read = exchange(formLimitRequest("POST", version, device + formLimitPadding(4, 8)));
    EXPECT_EQ(Json::parse(bodyOf(read), nullptr, false)["header"]["respCode"], 200) << read.substr(0, 300);
    const std::string refused = exchange(formLimitRequest("POST", version, device + formLimitPadding(4, 9)));
    EXPECT_EQ(statusOf(refused), 400);
    EXPECT_EQ(bodyOf(refused), kFormLimitTooMany);

    const std::string game = "/goldGame/intoGameByPhone?phone=13800138000&type=1";
    const std::string page =
        exchange("GET " + game + formLimitPadding(2, 8) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(statusOf(page), 200);
    EXPECT_NE(page.find("138****8000"), std::string::npos) << bodyOf(page).substr(0, 400);
    const std::string beyond =
        exchange("GET " + game + formLimitPadding(2, 9) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(statusOf(beyond), 400);
    EXPECT_EQ(bodyOf(beyond), kFormLimitQueryTooMany);
}

} // namespace
} // namespace gatewaytest
