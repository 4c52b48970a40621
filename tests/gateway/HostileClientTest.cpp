// Clients that misbehave on purpose: many idle kept-alive connections, raw bytes in paths, big forms.
#include "GatewayTestSupport.h"

#include "gateway/control/RequestLog.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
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
    Json padding; // 64 KB in values within the gateway's limit of 200 units each
    for (int i = 0; i < 330; ++i)
        padding["padding" + std::to_string(i)] = std::string(200, 'x');
    const GatewayAnswer padded = app->post("customer/getCurrentGoldPrice", padding);
    EXPECT_EQ(padded.httpStatus, 200);
    EXPECT_TRUE(padded.ok()) << padded.raw.substr(0, 200);

    auto [status, text] =
        app->postForm("/PelloranGateWay/customer/getCurrentGoldPrice", "data=" + std::string(2 << 20, 'x'));
    EXPECT_EQ(status, 413);
    EXPECT_NE(text.find("larger than"), std::string::npos) << text;
}

} // namespace
} // namespace gatewaytest
