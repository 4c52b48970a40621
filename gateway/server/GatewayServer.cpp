#include "gateway/server/GatewayServer.h"

#include "gateway/protocol/GatewayAddress.h"
#include "gateway/server/ElasticTaskQueue.h"
#include "gateway/server/ExchangeHandler.h"
#include "gateway/server/FormFields.h"
#include "gateway/server/FramedRequest.h"
#include "gateway/server/HttpFront.h"
#include "gateway/server/ListenSetup.h"
#include "gateway/server/ServerConnection.h"
#include "gateway/server/Simulator.h"
#include "gateway/server/TlsServerContext.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <malloc.h>
#include <thread>

namespace gateway {

namespace {

constexpr size_t kMaxRequestsPerConnection = 1000;
constexpr int kKeepAliveSeconds = 2;
// Far above the largest request the application sends (a form of a few kilobytes).
constexpr size_t kMaxRequestBytes = 1 << 20;
// Allocations from this size on are mappings of their own, unmapped when freed.
constexpr int kOwnMappingBytes = 256 << 10;
// How long a worker waits, after an answer, for the client's next request before the front takes the
// connection: far less than a client takes to send, far more than a client takes that sends at once.
constexpr std::chrono::milliseconds kLinger(10);
// How long an answer may wait for a client that does not read it.
constexpr std::chrono::milliseconds kWriteTimeout(5000);
// How many requests a connection answers in a row, on one worker, before the requests waiting for a
// worker have their turn: its next one then waits after them. The first request the front hands over is
// a turn of its own, so that new requests find a worker at once whatever a client sends after them.
constexpr size_t kAnswersInTurn = 64;
// Workers answering connections after their turn, at most, for each processor: enough to keep the
// processors busy, few enough that the front and a new client's request still find one at once.
constexpr size_t kFollowingTurnsPerProcessor = 2;

} // namespace

std::unique_ptr<GatewayServer> GatewayServer::start(const GatewayOptions& options, std::string* error) {
    // Buffers of a quarter megabyte and more (long request bodies and their copies) are mapped on their
    // own and unmapped when freed. By default the allocator raises that threshold after each such free,
    // and then carves them from the workers' arenas, whose free room only a trim gives back.
    ::mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    // TLS writes through write(2), which raises SIGPIPE on a connection the client has closed: the
    // write fails instead, and the connection is closed.
    ::signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<GatewayServer> gateway(new GatewayServer());
    gateway->m_simulator = Simulator::create(options, error);
    if (!gateway->m_simulator) return nullptr;
    if (!options.tlsCertFile.empty() || !options.tlsKeyFile.empty()) {
        std::string whyNot;
        gateway->m_tls.reset(TlsServerContext::load(options.tlsCertFile, options.tlsKeyFile, whyNot));
        if (!gateway->m_tls) {
            if (error) *error = "goldgw: " + whyNot;
            return nullptr;
        }
    }
    int port = 0;
    std::string cause;
    const int listening = ListenSetup::listen(options.host, options.port, port, cause);
    if (listening < 0) {
        if (error)
            *error = "goldgw: cannot listen on " + options.host + ":" + std::to_string(options.port) + ": " +
                     cause;
        return nullptr;
    }
    if (!gateway->startServing(options, listening, error)) return nullptr;
    gateway->m_port = port;
    const bool tls = !options.tlsCertFile.empty();
    const std::string host = options.host == "0.0.0.0" ? "127.0.0.1" : options.host;
    gateway->m_baseURL = std::string(tls ? "https://" : "http://") + host + ":" + std::to_string(port);
    gateway->m_simulator->setPublicBaseURL(gateway->m_baseURL);
    return gateway;
}

bool GatewayServer::startServing(const GatewayOptions& options, int listening, std::string* error) {
    const int threads = options.threads > 0 ? options.threads : GatewayOptions().threads;
    const size_t processors = std::max(1u, std::thread::hardware_concurrency());
    m_workers = std::make_unique<ElasticTaskQueue>(static_cast<size_t>(threads),
                                                   processors * kFollowingTurnsPerProcessor);
    m_exchange = std::make_unique<ExchangeHandler>(
        *m_simulator, ReplyWriter(kKeepAliveSeconds, kMaxRequestsPerConnection, kWriteTimeout),
        kMaxRequestBytes, options.accessLog);
    FrontLimits limits;
    limits.requestDeadline = std::chrono::milliseconds(static_cast<long long>(options.requestSeconds * 1000));
    limits.maxConnections = static_cast<size_t>(options.maxConnections > 0 ? options.maxConnections : 1);
    limits.maxBodyBytes = kMaxRequestBytes;
    limits.maxHeldBodyBytes = options.maxHeldBodyBytes;
    m_front = std::make_unique<HttpFront>(
        listening, m_tls.get(), limits,
        [this](std::shared_ptr<ServerConnection> connection, FramedRequest request) {
            queueAnswer(std::move(connection), std::move(request), ElasticTaskQueue::Turn::First);
        });
    return m_front->start(error);
}

void GatewayServer::queueAnswer(std::shared_ptr<ServerConnection> connection, FramedRequest request,
                                ElasticTaskQueue::Turn turn) {
    m_workers->enqueue([this, connection = std::move(connection), request = std::move(request),
                        turn]() mutable { answerTurn(connection, request, turn); },
                       turn);
}

void GatewayServer::answerTurn(std::shared_ptr<ServerConnection>& connection, FramedRequest& request,
                               ElasticTaskQueue::Turn turn) {
    const size_t turnLength = turn == ElasticTaskQueue::Turn::First ? 1 : kAnswersInTurn;
    for (size_t inTurn = 1;; ++inTurn) {
        const bool last = ++connection->served >= kMaxRequestsPerConnection;
        const bool open = m_exchange->answer(*connection, request, last);
        connection->noteAnswered();
        if (!open) return; // the connection closes as it goes
        if (!connection->nextRequest(kLinger, request)) break;
        if (inTurn >= turnLength && m_workers->crowded())
            return queueAnswer(std::move(connection), std::move(request), ElasticTaskQueue::Turn::Following);
    }
    m_front->giveBack(std::move(connection));
}

GatewayServer::~GatewayServer() {
    stop();
}

std::string GatewayServer::gatewayBaseURL() const {
    return m_baseURL + std::string(kGatewayBasePath);
}

foundation::Settings GatewayServer::applicationSettings(foundation::Settings settings) const {
    settings.gatewayBaseURL = gatewayBaseURL();
    settings.versionHostURL = m_baseURL;
    settings.newsHostURL = m_baseURL;
    return settings;
}

nlohmann::json GatewayServer::control(const std::string& method, const std::string& path,
                                      const nlohmann::json& input) {
    const size_t question = path.find('?');
    std::multimap<std::string, std::string> query;
    if (question != std::string::npos) {
        FormFields::parse(std::string_view(path).substr(question + 1), query);
    }
    const HttpReply reply = m_simulator->control().call(method, path.substr(0, question), input, query);
    nlohmann::json answer = nlohmann::json::parse(reply.body, nullptr, false);
    return answer.is_discarded() ? nlohmann::json{{"error", reply.body}} : answer;
}

void GatewayServer::wait() {
    if (m_front) m_front->wait();
}

void GatewayServer::stop() {
    // No new connections nor requests; the workers answer what they were given, then end.
    if (m_front) m_front->stop();
    if (m_workers) m_workers->shutdown();
}

void GatewayServer::TlsContextFree::operator()(SSL_CTX* context) const {
    SSL_CTX_free(context);
}

} // namespace gateway
