#pragma once

#include "gateway/server/ElasticTaskQueue.h"
#include "platform/foundation/Settings.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

using SSL_CTX = struct ssl_ctx_st;

namespace gateway {

class ExchangeHandler;
class HttpFront;
class ServerConnection;
class Simulator;
struct FramedRequest;

struct GatewayOptions {
    std::string host = "127.0.0.1";
    int port = 0; // 0: any free port
    std::string dbPath = ":memory:";
    foundation::Settings settings = foundation::Settings::defaults(); // signing constant and answer separator
    bool demo = false;       // demo data: the demo customer and the fixed SMS code
    std::string tlsCertFile; // both set: serve HTTPS with this certificate (PEM) and key
    std::string tlsKeyFile;
    int threads = 1024; // most worker threads (each request being answered holds one)
    // A request's header lines and body must arrive within this time of its first byte (else 408).
    double requestSeconds = 10;
    int maxConnections = 4096; // open at once; beyond, one gives way (GiveWayOrder), or 503
    // The bytes of bodies held for requests not yet whole, all connections together; for a body that
    // would go beyond them, the one begun longest ago gives way (503).
    size_t maxHeldBodyBytes = 256 << 20;
    bool accessLog = false; // one line per request on the platform log (method, path, status)
    // For runs that must come out the same each time (the README's screenshots): the simulated clock
    // stopped at this time (seconds since 1970) before anything is loaded, whatever the store kept, and
    // the random parts of ids drawn from a fixed sequence of this seed (IdDraws).
    std::optional<double> clockAt;
    std::optional<std::uint64_t> idSeed;
};

// The gateway simulator as a running HTTP(S) server: a front thread that takes connections and reads
// requests whole (`HttpFront`), and workers that answer them (`ExchangeHandler`). What
// `goldgw` runs, and what tests start in-process on an ephemeral loopback port with an in-memory store.
class GatewayServer {
public:
    static std::unique_ptr<GatewayServer> start(const GatewayOptions& options, std::string* error);
    ~GatewayServer();

    int port() const { return m_port; }
    // "http://127.0.0.1:PORT" (or https).
    std::string baseURL() const { return m_baseURL; }
    // The gateway base address: baseURL() + "/PelloranGateWay".
    std::string gatewayBaseURL() const;
    // The given settings with the gateway, version-management and news addresses pointing here.
    foundation::Settings applicationSettings(foundation::Settings settings) const;

    // A control API call without HTTP: ("POST", "/control/price", {{"price", "300"}}) or
    // ("GET", "/control/sms?phone=13800138000"). Gives the JSON answer; on failure an object with "error".
    nlohmann::json control(const std::string& method, const std::string& path,
                           const nlohmann::json& input = nlohmann::json::object());

    Simulator& simulator() { return *m_simulator; }

    // Blocks until the server stops (the program's main loop).
    void wait();
    void stop();

private:
    GatewayServer() = default;
    // The workers and the front on the listening socket `listening` (taken).
    bool startServing(const GatewayOptions& options, int listening, std::string* error);
    // A whole request for the workers: a connection's first after the front read it, or the next one
    // after its turn.
    void queueAnswer(std::shared_ptr<ServerConnection> connection, FramedRequest request,
                     ElasticTaskQueue::Turn turn);
    // A worker's turn on `connection`: `request` answered, and the requests that follow it at once.
    void answerTurn(std::shared_ptr<ServerConnection>& connection, FramedRequest& request,
                    ElasticTaskQueue::Turn turn);

    struct TlsContextFree {
        void operator()(SSL_CTX* context) const;
    };

    std::unique_ptr<Simulator> m_simulator;
    std::unique_ptr<SSL_CTX, TlsContextFree> m_tls;
    std::unique_ptr<ExchangeHandler> m_exchange; // used by the workers: goes after them
    std::unique_ptr<ElasticTaskQueue> m_workers;
    std::unique_ptr<HttpFront> m_front;
    int m_port = 0;
    std::string m_baseURL;
};

} // namespace gateway
