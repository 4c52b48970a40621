#include "gateway/server/GatewayServer.h"

#include "gateway/control/ControlApi.h"
#include "gateway/protocol/GatewayAddress.h"
#include "gateway/server/ConnectionStream.h"
#include "gateway/server/ElasticTaskQueue.h"
#include "gateway/server/HttpFront.h"
#include "gateway/server/ListenSetup.h"
#include "gateway/server/RoutingServer.h"
#include "gateway/server/ServerConnection.h"
#include "gateway/server/Simulator.h"
#include "platform/foundation/Log.h"

#include <httplib.h>
#include <openssl/ssl.h>

#include <chrono>
#include <malloc.h>
#include <thread>

namespace gateway {

namespace {

constexpr size_t kMaxRequestsPerConnection = 1000;
constexpr time_t kKeepAliveSeconds = 2;
// Far above the largest request the application sends (a form of a few kilobytes).
constexpr size_t kMaxRequestBytes = 1 << 20;
// Allocations from this size on are mappings of their own, unmapped when freed.
constexpr int kOwnMappingBytes = 256 << 10;
// How long a worker waits, after an answer, for the client's next request before the front takes the
// connection: far less than a client takes to send, far more than a client takes that sends at once.
constexpr std::chrono::milliseconds kLinger(10);
// How long an answer may wait for a client that does not read it.
constexpr std::chrono::milliseconds kWriteTimeout(5000);

HttpRequest toSimulatorRequest(const httplib::Request& request) {
    HttpRequest converted;
    converted.method = request.method;
    converted.path = request.path;
    converted.remoteAddr = request.remote_addr;
    converted.host = request.get_header_value("Host");
    converted.params.insert(request.params.begin(), request.params.end());
    converted.body = request.body;
    return converted;
}

void writeReply(const HttpReply& reply, httplib::Response& response) {
    response.status = reply.status;
    if (reply.drop) {
        // Promise the whole answer, then close the connection before any of it is sent.
        response.set_content_provider(
            reply.body.size() + 1, reply.contentType,
            [](size_t /*offset*/, size_t /*length*/, httplib::DataSink& /*sink*/) { return false; });
        return;
    }
    if (!reply.location.empty()) response.set_header("Location", reply.location);
    response.set_content(reply.body, reply.contentType);
}

void refuseLongBody(httplib::Response& response) {
    response.status = 413;
    response.set_content(bodyTooLargeText(kMaxRequestBytes), "text/plain; charset=utf-8");
}

// The server side of TLS with the PEM certificate (chain) and key of these files, or null.
SSL_CTX* loadTlsContext(const std::string& certificateFile, const std::string& keyFile) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context) return nullptr;
    SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_SESSION_RESUMPTION_ON_RENEGOTIATION);
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    if (SSL_CTX_use_certificate_chain_file(context, certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(context) != 1) {
        SSL_CTX_free(context);
        return nullptr;
    }
    return context;
}

std::unique_ptr<RoutingServer> makeServer() {
    auto server = std::make_unique<RoutingServer>();
    // The answers say how long a kept-alive connection may idle and how many requests it may carry;
    // the front and the workers hold it to that.
    server->set_keep_alive_max_count(kMaxRequestsPerConnection);
    server->set_keep_alive_timeout(kKeepAliveSeconds);
    server->set_payload_max_length(kMaxRequestBytes);
    server->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.status == 413 && response.body.empty()) refuseLongBody(response);
    });
    return server;
}

} // namespace

std::unique_ptr<GatewayServer> GatewayServer::start(const GatewayOptions& options, std::string* error) {
    // Buffers of a quarter megabyte and more (long request bodies and their copies) are mapped on their
    // own and unmapped when freed. By default the allocator raises that threshold after each such free,
    // and then carves them from the workers' arenas, whose free room only a trim gives back.
    ::mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    std::unique_ptr<GatewayServer> gateway(new GatewayServer());
    gateway->m_simulator = Simulator::create(options, error);
    if (!gateway->m_simulator) return nullptr;
    if (!options.tlsCertFile.empty() || !options.tlsKeyFile.empty()) {
        gateway->m_tls.reset(loadTlsContext(options.tlsCertFile, options.tlsKeyFile));
        if (!gateway->m_tls) {
            if (error) *error = "goldgw: cannot load the TLS certificate or key";
            return nullptr;
        }
    }
    gateway->m_server = makeServer();

    Simulator* simulator = gateway->m_simulator.get();
    const bool accessLog = options.accessLog;
    auto answer = [simulator, accessLog](const HttpRequest& request, httplib::Response& response) {
        const HttpReply reply = simulator->handle(request);
        if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        writeReply(reply, response);
        if (accessLog) {
            foundation::Log::write("goldgw: " + request.method + " " + request.path + " " +
                                   std::to_string(reply.status));
        }
    };
    auto serve = [answer](const httplib::Request& request, httplib::Response& response) {
        answer(toSimulatorRequest(request), response);
    };
    httplib::Server& server = *gateway->m_server;
    server.Get(".*", serve);
    server.Post(".*", serve); // a POST without a body
    // Bodies are read here rather than by the library, whose own limit for form bodies is 8 KB.
    server.Post(".*", [answer](const httplib::Request& request, httplib::Response& response,
                               const httplib::ContentReader& reader) {
        HttpRequest converted = toSimulatorRequest(request);
        // The library holds a body it is told the length of to the limit; a chunked or compressed one
        // is held to it here, as it arrives.
        bool tooLong = false;
        const bool whole = reader([&converted, &tooLong](const char* data, size_t length) {
            tooLong = converted.body.size() + length > kMaxRequestBytes;
            if (!tooLong) converted.body.append(data, length);
            return !tooLong;
        });
        if (tooLong) {
            refuseLongBody(response);
            response.set_header("Connection", "close"); // the rest of the body is never read
            return;
        }
        if (!whole) return; // the library has set the refusal (413 over the limit)
        if (request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
            httplib::detail::parse_query_text(converted.body, converted.params);
            // A form is read through its fields only; the control API reads its body as JSON whatever
            // type the client names (curl -d sends a form's).
            if (!ControlApi::serves(converted.path)) std::string().swap(converted.body);
        }
        answer(converted, response);
    });
    server.Delete(".*", serve);

    ListenSetup listening;
    listening.apply(server);
    const int port = options.port == 0
                         ? server.bind_to_any_port(options.host)
                         : (server.bind_to_port(options.host, options.port) ? options.port : -1);
    if (port <= 0) {
        if (error) {
            *error = "goldgw: cannot listen on " + options.host + ":" + std::to_string(options.port) + ": " +
                     ListenSetup::failureCause(options.host, options.port);
        }
        return nullptr;
    }
    listening.widenBacklog();
    if (!gateway->startServing(options, error)) return nullptr;
    gateway->m_port = port;
    const bool tls = !options.tlsCertFile.empty();
    const std::string host = options.host == "0.0.0.0" ? "127.0.0.1" : options.host;
    gateway->m_baseURL = std::string(tls ? "https://" : "http://") + host + ":" + std::to_string(port);
    simulator->setPublicBaseURL(gateway->m_baseURL);
    return gateway;
}

bool GatewayServer::startServing(const GatewayOptions& options, std::string* error) {
    const int threads = options.threads > 0 ? options.threads : GatewayOptions().threads;
    m_workers = std::make_unique<ElasticTaskQueue>(static_cast<size_t>(threads));
    FrontLimits limits;
    limits.requestDeadline = std::chrono::milliseconds(static_cast<long long>(options.requestSeconds * 1000));
    limits.maxConnections = static_cast<size_t>(options.maxConnections > 0 ? options.maxConnections : 1);
    limits.maxBodyBytes = kMaxRequestBytes;
    RoutingServer* server = m_server.get();
    ElasticTaskQueue* workers = m_workers.get();
    auto answer = [server, this](std::shared_ptr<ServerConnection>& connection, std::string& request) {
        for (;;) {
            ConnectionStream stream(*connection, std::move(request), kWriteTimeout);
            const bool last = ++connection->served >= kMaxRequestsPerConnection;
            bool closed = false;
            const bool answered = server->serve(stream, last, closed);
            connection->noteAnswered();
            if (!answered || closed || last) return; // the connection closes as it goes
            if (!connection->nextRequest(kLinger, request)) break;
        }
        m_front->giveBack(std::move(connection));
    };
    m_front = std::make_unique<HttpFront>(
        m_server->takeListeningSocket(), m_tls.get(), limits,
        [workers, answer](std::shared_ptr<ServerConnection> connection, std::string request) {
            workers->enqueue([answer, connection, request]() mutable { answer(connection, request); });
        });
    return m_front->start(error);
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
        httplib::detail::parse_query_text(path.substr(question + 1), query);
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
