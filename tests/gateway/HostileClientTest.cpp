// Clients that misbehave on purpose: many idle kept-alive connections, raw bytes in paths, big forms,
// pages too large to count on every list.
#include "GatewayTestSupport.h"

#include "gateway/actions/Actions.h"
#include "gateway/control/RequestLog.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/protocol/TextLimits.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <filesystem>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gatewaytest {
namespace {

class HostileClientTest : public GatewayTest {};

// A connection that sent one kept-alive request and then stays silent.
int idleConnection(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    const std::string request =
        "GET /news/1.html HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n";
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return -1;
    return fd;
}

TEST_F(HostileClientTest, ANewClientIsAnsweredWhile256KeptAliveConnectionsIdle) {
    gateway::GatewayOptions options; // the threads goldgw runs with
    options.settings = settings;
    std::string error;
    auto busy = gateway::GatewayServer::start(options, &error);
    ASSERT_TRUE(busy) << error;

    std::vector<int> idle;
    for (int i = 0; i < 256; ++i) {
        idle.push_back(idleConnection(busy->port()));
        ASSERT_GE(idle.back(), 0) << i;
    }
    httplib::Client newcomer("127.0.0.1", busy->port());
    newcomer.set_connection_timeout(3);
    newcomer.set_read_timeout(3); // once the wait for a free worker, about 5 s per 32 connections
    auto result = newcomer.Get("/news/1.html");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
    for (int fd : idle)
        ::close(fd);
}

TEST_F(HostileClientTest, RawBytesInAPathAreLoggedEscapedAndTheLogStaysReadable) {
    EXPECT_NE(app->get("/PelloranGateWay/%FF/x").first, 0);
    app->postForm("/PelloranGateWay/%C3%28/customer/getCurrentGoldPrice", "data=%FE%FF");
    const Json requests = control("GET", "/control/requests")["requests"];
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["path"], "/PelloranGateWay/%FF/x");
    EXPECT_EQ(requests[1]["path"], "/PelloranGateWay/%C3(/customer/getCurrentGoldPrice");
    EXPECT_EQ(gateway::RequestLog::showable("价\xE4\xBB"), "价%E4%BB");
}

TEST_F(HostileClientTest, FormsBeyond8KBAreAnsweredAndOnlyHugeOnesRefusedClearly) {
    Json padding; // 21 KB in as many values as a body may hold, each within the limit of 200 units
    for (int i = 0; i < 100; ++i)
        padding["padding" + std::to_string(i)] = std::string(200, 'x');
    const GatewayAnswer padded = app->post("customer/getCurrentGoldPrice", padding);
    EXPECT_EQ(padded.httpStatus, 200);
    EXPECT_TRUE(padded.ok()) << padded.raw.substr(0, 200);

    auto [status, text] =
        app->postForm("/PelloranGateWay/customer/getCurrentGoldPrice", "data=" + std::string(2 << 20, 'x'));
    EXPECT_EQ(status, 413);
    EXPECT_NE(text.find("larger than"), std::string::npos) << text;

    // Sent in chunks, without a length: once read whole however long. The server refuses it once past
    // the limit and closes the connection, which a client still sending may see before the answer.
    httplib::Client client("127.0.0.1", server->port());
    const size_t length = (1u << 20) + (64u << 10);
    size_t sent = 0;
    auto chunked = client.Post(
        "/PelloranGateWay/customer/getCurrentGoldPrice",
        [&sent, length](size_t, httplib::DataSink& sink) {
            const std::string chunk(16 << 10, 'x');
            if (sent == 0) sink.write("data=", 5);
            if (sent < length && sink.write(chunk.data(), chunk.size())) sent += chunk.size();
            if (sent >= length) sink.done();
            return true;
        },
        "application/x-www-form-urlencoded");
    if (chunked)
        EXPECT_EQ(chunked->status, 413);
    else
        EXPECT_TRUE(chunked.error() == httplib::Error::Write || chunked.error() == httplib::Error::Read)
            << httplib::to_string(chunked.error());
}

// A request as long as the limits let a body be: 90 keys, each value of 200 characters at its limit
// (about 54 KB), refused for its signature and logged all the same, cut to a few of its fields.
TEST_F(HostileClientTest, LongRequestsAreLoggedCutWithTheirLength) {
    Json header = app->header();
    header["sign"] = "0123456789abcdef0123456789abcdef";
    std::string longest;
    for (size_t i = 0; i < gateway::TextLimits::kOtherUnits; ++i)
        longest += "金";
    Json body = Json::object();
    for (int i = 0; i < 90; ++i)
        body["k" + std::to_string(i)] = longest;
    for (int i = 0; i < 4; ++i) {
        GatewayAnswer answer = app->postWithHeader("customer/feedBack", header, body, false);
        EXPECT_EQ(answer.code, 9001);
    }
    const Json log = control("GET", "/control/requests");
    EXPECT_LT(log.dump().size(), 64u << 10);
    EXPECT_LE(log.value("bytes", size_t(0)), gateway::RequestLog::kCapacityBytes);
    ASSERT_EQ(log["requests"].size(), 4u);
    for (const Json& entry : log["requests"]) {
        EXPECT_GT(entry.value("length", 0u), size_t(50) << 10);
        EXPECT_GT(entry["body"].size(), 0u);
        EXPECT_LT(entry["body"].size(), 10u) << "fields beyond the cut are left out";
        EXPECT_EQ(entry["header"]["sign"], header["sign"]);
    }
}

TEST_F(HostileClientTest, AServerThatCannotListenSaysWhy) {
    struct Case {
        std::string host;
        int port;
        std::string cause;
    };
    const Case cases[] = {
        {"127.0.0.1", server->port(), "address already in use"}, // once shared the port with the first
        {"192.0.2.1", 0, "cannot assign requested address"},     // an address of no interface here
    };
    for (const Case& c : cases) {
        gateway::GatewayOptions options;
        options.host = c.host;
        options.port = c.port;
        std::string error;
        std::unique_ptr<gateway::GatewayServer> second = gateway::GatewayServer::start(options, &error);
        EXPECT_FALSE(second) << c.host << ":" << c.port;
        EXPECT_EQ(error,
                  "goldgw: cannot listen on " + c.host + ":" + std::to_string(c.port) + ": " + c.cause);
    }
}

// The backlog of the process's socket listening on `port`: the kernel reports it in TCP_INFO.
int listenBacklog(int port) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        int listening = 0;
        socklen_t length = sizeof listening;
        sockaddr_in address{};
        socklen_t addressLength = sizeof address;
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening) continue;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressLength) != 0 ||
            address.sin_family != AF_INET || ntohs(address.sin_port) != port)
            continue;
        tcp_info info{};
        socklen_t infoLength = sizeof info;
        if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &infoLength) != 0) return -1;
        return static_cast<int>(info.tcpi_sacked);
    }
    return -1;
}

TEST_F(HostileClientTest, ConnectionsArriveOnTheSystemsUsualBacklog) {
    EXPECT_GE(listenBacklog(server->port()), 128); // once 5: a burst of connections waited a second
}

// Every action that answers a list, with a body asking for its first page as the screens do. A paged
// list names its page and size fields; the others answer their whole list whatever page is asked.
struct ListAction {
    const char* action;
    Json firstPage;
    const char* pageKey; // nullptr: not paged
    const char* sizeKey;
};

const ListAction kListActions[] = {
    {"information/goldlInformationList", {{"pageNo", "1"}, {"pageSize", "10"}}, "pageNo", "pageSize"},
    {"person/couponList", {{"page", 1}, {"size", 10}}, "page", "size"},
    {"person/couponListByPay",
     {{"page", 1},
      {"size", 10},
      {"goldPrice", "958.6"},
      {"productType", "1"},
      {"buyCastPriceType", "1"},
      {"buyPrice", "1000"}},
     "page",
     "size"},
    {"customer/getMyActiveGoldList", {{"page", "1"}, {"size", "20"}}, "page", "size"},
    {"customer/getProfitList", {{"page", "1"}, {"size", "20"}}, "page", "size"},
    {"customer/putShopList", {{"page", "1"}, {"size", "20"}, {"city", ""}}, "page", "size"},
    {"person/orderList", {{"page", 1}, {"size", 10}}, "page", "size"},
    {"customer/getRedPacketList", {{"page", "1"}}, "page", "size"},
    {"person/addressList", {{"page", "1"}}, "page", "size"},
    {"customer/getMySoildGoldList", {{"page", "1"}}, nullptr, nullptr},
    {"customer/cityList", {{"page", ""}, {"size", ""}}, nullptr, nullptr},
    {"customer/getGoldList", Json::object(), nullptr, nullptr},
    {"customer/getSolidGoldList", Json::object(), nullptr, nullptr},
    {"customer/getUserPayCardNo", Json::object(), nullptr, nullptr},
    {"carouselFigure/findCarouselFigure", Json::object(), nullptr, nullptr},
    {"information/goldPriceInformation", Json::object(), nullptr, nullptr},
    {"redEnvelope/findMyGetRedEnvelope", Json::object(), nullptr, nullptr},
    {"redEnvelope/findMySendRedEnvelope", Json::object(), nullptr, nullptr},
    {"person/invateFriendList", Json::object(), nullptr, nullptr},
};

// Pages no list reaches, some too large for any integer type, as numbers and as texts.
const Json kHugePages[] = {
    "9223372036854775807",   9223372036854775807LL,     "4611686018427387905",  "1000000001",
    18446744073709551615ULL, "99999999999999999999999", -9223372036854775807LL,
};

const ListAction* listAction(const std::string& action) {
    for (const ListAction& list : kListActions)
        if (action == list.action) return &list;
    return nullptr;
}

// Whether the answer's body holds a list, at its top or one object down.
bool holdsList(const Json& body) {
    if (!body.is_object()) return false;
    for (const auto& [key, value] : body.items()) {
        if (value.is_array()) return true;
        if (value.is_object())
            for (const auto& [inner, item] : value.items())
                if (item.is_array()) return true;
    }
    return false;
}

// The list of a list answer: "list", or "data" when that is the list.
Json listOf(const Json& body) {
    if (body.contains("list")) return body["list"];
    return body.value("data", Json());
}

class ListPagingTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        control("POST", "/control/reset", {{"fixture", "demo"}});
        control("POST", "/control/delivery-orders", {{"phone", kPhone}, {"productId", "8"}, {"count", 3}});
        control("POST", "/control/redPackets",
                {{"from", kPhone}, {"type", "1"}, {"weight", "0.5"}, {"num", 5}});
        ASSERT_TRUE(app->login(kPhone, "abc123").ok());
    }
    // A fresh session, since some actions (a logout) end it.
    void freshSession() { app->setToken(control("POST", "/control/sessions", {{"phone", kPhone}})["token"]); }

    static constexpr const char* kPhone = "13800138000";
};

TEST_F(ListPagingTest, EveryListOfTheRouterIsInTheTable) {
    gateway::ActionRouter router;
    gateway::addAllActions(router);
    const Json hugePages{
        {"page", kHugePages[0]}, {"size", 100}, {"pageNo", kHugePages[0]}, {"pageSize", 100}};
    for (const std::string& action : router.paths()) {
        const ListAction* known = listAction(action);
        freshSession();
        Json body = known ? known->firstPage : hugePages;
        GatewayAnswer answer = app->post(action, body);
        ASSERT_TRUE(answer.verified) << action << ": " << answer.raw.substr(0, 200);
        EXPECT_NE(answer.code, gateway::AnswerCode::kInternalError) << action;
        EXPECT_TRUE(known || !holdsList(answer.body))
            << action << " answers a list: add it to kListActions, paged or not";
    }
    for (const ListAction& list : kListActions)
        EXPECT_TRUE(router.find(list.action)) << list.action << " is no longer an action";
}

TEST_F(ListPagingTest, APageBeyondEveryListIsEmptyOrRefused) {
    for (const ListAction& list : kListActions) {
        if (!list.pageKey) continue;
        GatewayAnswer first = app->post(list.action, list.firstPage);
        ASSERT_TRUE(first.ok()) << list.action << ": " << first.message;
        EXPECT_FALSE(listOf(first.body).empty()) << list.action << " needs something to list";
        for (const Json& page : kHugePages) {
            for (const Json& size : {Json(100), Json("1")}) {
                Json body = list.firstPage;
                body[list.pageKey] = page;
                body[list.sizeKey] = size;
                GatewayAnswer answer = app->post(list.action, body);
                ASSERT_TRUE(answer.verified) << list.action << " " << body.dump();
                if (answer.code == gateway::AnswerCode::kBadPaging) continue;
                EXPECT_EQ(answer.code, 200) << list.action << " " << body.dump();
                EXPECT_EQ(listOf(answer.body), Json::array()) << list.action << " " << body.dump();
            }
        }
    }
}

TEST_F(ListPagingTest, WholeListsAnswerTheSameWhateverThePage) {
    for (const ListAction& list : kListActions) {
        if (list.pageKey) continue;
        const Json whole = app->post(list.action, list.firstPage).body;
        Json body = list.firstPage;
        body["page"] = kHugePages[0];
        body["size"] = 100;
        GatewayAnswer answer = app->post(list.action, body);
        EXPECT_TRUE(answer.ok()) << list.action << ": " << answer.message;
        EXPECT_EQ(answer.body, whole) << list.action;
    }
}

} // namespace
} // namespace gatewaytest
