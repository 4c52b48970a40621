/*
 * Tests the gateway server over HTTPS, with a certificate authority made afresh for each test. The
 * authority writes its PEM files into a temporary folder, and servers started through it run in
 * this process with those files. The tests then reach the server in three ways: with the
 * application's own HTTP client, with httplib, and with a raw TLS connection that can send
 * malformed or unfinished requests. They cover which certificates are accepted, how loading errors
 * are worded, that slow senders do not block others, and which requests are refused. The authority
 * is declared before the server in each test, so its folder outlives the server.
 */
#include "GatewayTestSupport.h"

#include "platform/foundation/ManualClock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/security/EnvelopeSignature.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gatewaytest {
namespace {

using namespace std::chrono_literals;

// A throwaway certificate authority and a server certificate for 127.0.0.1 that it signed, as PEM files.
class ThrowawayAuthority {
public:
    // The authority comes first because the server certificate takes its issuer name and signature
    // from it. Both are written out as PEM before the OpenSSL objects are freed; from then on only
    // the files are used. The authority's private key is never written, so nothing more can be
    // signed with it later.
    ThrowawayAuthority() {
        std::string pattern = (std::filesystem::temp_directory_path() / "goldgw-tls-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why the pattern is a modifiable string.
        m_folder = ::mkdtemp(pattern.data());
        EVP_PKEY* caKey = EVP_EC_gen("P-256");
        X509* ca =
            makeCertificate(caKey, "goldgw test CA", nullptr, caKey, 1,
                            {"basicConstraints=critical,CA:TRUE", "keyUsage=critical,keyCertSign,cRLSign"});
        EVP_PKEY* serverKey = EVP_EC_gen("P-256");
        X509* server = makeCertificate(serverKey, "127.0.0.1", ca, caKey, 2,
                                       {"basicConstraints=critical,CA:FALSE", "subjectAltName=IP:127.0.0.1",
                                        "extendedKeyUsage=serverAuth"});
        writeCertificate(caPath(), ca);
        writeCertificate(certificatePath(), server);
        if (FILE* out = std::fopen(keyPath().c_str(), "w")) {
            PEM_write_PrivateKey(out, serverKey, nullptr, nullptr, 0, nullptr, nullptr);
            std::fclose(out);
        }
        X509_free(server);
        X509_free(ca);
        EVP_PKEY_free(serverKey);
        EVP_PKEY_free(caKey);
    }
    ~ThrowawayAuthority() {
        // The overload with an error code does not throw for a file system error, which would end
        // the process if it left a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    ThrowawayAuthority(const ThrowawayAuthority&) = delete;
    ThrowawayAuthority& operator=(const ThrowawayAuthority&) = delete;

    // A simulator serving HTTPS with the server certificate, as `options` say otherwise; null (the test
    // failed) when it does not start.
    std::unique_ptr<gateway::GatewayServer> startServer(gateway::GatewayOptions options = {}) const {
        // These two paths replace whatever the caller set; the other options, such as the thread
        // count, pass through.
        options.tlsCertFile = certificatePath();
        options.tlsKeyFile = keyPath();
        std::string error;
        auto server = gateway::GatewayServer::start(options, &error);
        EXPECT_TRUE(server) << error;
        return server;
    }

    std::string caPath() const { return m_folder + "/ca.pem"; }
    std::string certificatePath() const { return m_folder + "/server.pem"; }
    std::string keyPath() const { return m_folder + "/server-key.pem"; }

private:
    // A certificate for `key` named `commonName`, signed by `issuer` (itself when null) with `issuerKey`.
    static X509* makeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                                 long serial, std::initializer_list<const char*> extensions) {
        X509* certificate = X509_new();
        // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
        // Valid from an hour ago to an hour ahead, so a small clock difference does not matter.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
        // With no issuer the certificate names itself, which makes it self-signed when issuerKey
        // is its own key.
        X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, issuer ? issuer : certificate, certificate, nullptr, nullptr, 0);
        for (const char* extension : extensions) {
            const std::string text(extension);
            // Splits at the first equals sign only: "basicConstraints=critical,CA:TRUE" becomes
            // the name "basicConstraints" and the value "critical,CA:TRUE".
            const size_t equals = text.find('=');
            X509_EXTENSION* made = X509V3_EXT_conf(nullptr, &context, text.substr(0, equals).c_str(),
                                                   text.substr(equals + 1).c_str());
            X509_add_ext(certificate, made, -1);
            // X509_add_ext stores a copy, so this one remains ours to free.
            X509_EXTENSION_free(made);
        }
        // Signing comes last because the signature covers every field set above; a later change
        // would invalidate it.
        X509_sign(certificate, issuerKey, EVP_sha256());
        return certificate;
    }

    static void writeCertificate(const std::string& path, X509* certificate) {
        if (FILE* out = std::fopen(path.c_str(), "w")) {
            PEM_write_X509(out, certificate);
            std::fclose(out);
        }
    }

    std::string m_folder;
};

// Makes the same signed request twice, first without and then with the authority's file in the
// settings. Nothing else changes between the two, so the different outcome is due to the
// configured CA alone.
TEST(GatewayHttps, TheApplicationsClientTrustsTheServerOnlyThroughTheConfiguredCA) {
    ThrowawayAuthority authority;
    auto server = authority.startServer();
    ASSERT_TRUE(server);
    ASSERT_EQ(server->baseURL().substr(0, 8), "https://");

    foundation::Settings settings = server->applicationSettings(foundation::Settings::defaults());
    AppClient signer(server->baseURL(), settings);
    Json header = signer.header();
    // The signature is computed over the header before it holds "sign", and over the same empty
    // body that is sent below.
    header["sign"] = security::requestSignature(header, Json::object(), settings.signingConstant);
    const std::string data = Json{{"header", header}, {"body", Json::object()}}.dump();

    auto clock = std::make_shared<foundation::ManualClock>();
    auto loop = std::make_shared<foundation::RunLoop>(clock);
    // Each call builds a new client, so the second attempt cannot reuse a connection or TLS
    // settings of the first. The callback writes to a local variable by reference, so the loop has
    // to run until idle before the lambda returns.
    auto pollPrice = [&](const foundation::Settings& clientSettings) {
        net::HttpClient client(loop, clientSettings);
        net::HttpResult result;
        client.post(settings.gatewayBaseURL + "/customer/getCurrentGoldPrice", {{"data", data}},
                    [&](const net::HttpResult& r) { result = r; });
        EXPECT_TRUE(loop->runUntilIdle(30));
        return result;
    };

    net::HttpResult untrusted = pollPrice(settings);
    // The handshake fails on the unknown issuer, so this is a transport failure and not an HTTP
    // status.
    EXPECT_TRUE(untrusted.transportFailed());

    settings.httpCAFile = authority.caPath();
    net::HttpResult trusted = pollPrice(settings);
    ASSERT_TRUE(trusted.succeeded()) << trusted.error;
    // The signer holds the same settings as the request, so decode can check the signature of the
    // answer as well as read it.
    GatewayAnswer answer = signer.decode(static_cast<int>(trusted.status), trusted.body);
    EXPECT_TRUE(answer.ok());
    EXPECT_EQ(answer.body["price"], "958.6");
}

// A certificate or key that cannot be used is named, with why: the file is missing, it holds no PEM
// block of its kind, or the key is another than the certificate's.
TEST(GatewayHttps, ACertificateOrKeyThatCannotBeLoadedIsNamedWithTheReason) {
    ThrowawayAuthority authority;
    const std::string folder = std::filesystem::path(authority.caPath()).parent_path().string();
    const std::string garbage = folder + "/garbage.pem";
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // server tries to load it.
    std::ofstream(garbage) << "this is not a certificate\n";
    const std::string otherKey = folder + "/other-key.pem";
    // A well-formed key of the same kind that belongs to no certificate here: it loads without
    // trouble and fails only when compared with the certificate.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (FILE* out = std::fopen(otherKey.c_str(), "w")) {
        PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(out);
    }
    EVP_PKEY_free(key);
    const std::string certificate = authority.certificatePath();
    const std::string missing = folder + "/missing.pem";
    struct Case {
        std::string certificate, key, error;
    } cases[] = {
        {missing, authority.keyPath(),
         "goldgw: cannot load the TLS certificate " + missing + ": No such file or directory"},
        {certificate, missing, "goldgw: cannot load the TLS key " + missing + ": No such file or directory"},
        {garbage, authority.keyPath(),
         "goldgw: cannot load the TLS certificate " + garbage + ": not a PEM certificate"},
        {certificate, garbage, "goldgw: cannot load the TLS key " + garbage + ": not a PEM private key"},
        {certificate, otherKey,
         "goldgw: the TLS key " + otherKey + " does not match the certificate " + certificate},
    };
    // Each case spoils one thing and leaves the other file usable, so the message can only be
    // about the spoiled one. The whole text is compared, including the path and the reason.
    for (const auto& c : cases) {
        gateway::GatewayOptions options;
        options.tlsCertFile = c.certificate;
        options.tlsKeyFile = c.key;
        std::string error;
        EXPECT_FALSE(gateway::GatewayServer::start(options, &error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// A raw TLS connection to the server, for bytes no HTTP client would send (the server is not verified).
class RawTlsConnection {
public:
    RawTlsConnection(SSL_CTX* context, int port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_ssl = SSL_new(context);
        // The steps run in order and stop at the first failure: TCP connection, handing the socket
        // to TLS, then the handshake. The test has to check connected() before it sends.
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      SSL_set_fd(m_ssl, m_fd) == 1 && SSL_connect(m_ssl) == 1;
    }
    ~RawTlsConnection() {
        // SSL_set_fd does not pass ownership of the socket, so it is closed separately, after the
        // TLS object that uses it.
        SSL_free(m_ssl);
        ::close(m_fd);
    }
    RawTlsConnection(const RawTlsConnection&) = delete;
    RawTlsConnection& operator=(const RawTlsConnection&) = delete;

    bool connected() const { return m_connected; }
    bool send(const std::string& bytes) {
        // SSL_write takes its length as an int and may write only part, so the bytes go in pieces
        // of at most 1 MB and the position moves on by what was really written. False means that
        // the connection broke, perhaps after some bytes had gone out.
        for (size_t at = 0; at < bytes.size();) {
            const int written = SSL_write(m_ssl, bytes.data() + at,
                                          static_cast<int>(std::min<size_t>(bytes.size() - at, 1 << 20)));
            if (written <= 0) return false;
            at += static_cast<size_t>(written);
        }
        return true;
    }
    // What arrives within `wait`, up to the server's close or an answer that ends with `last`.
    std::string receive(std::chrono::milliseconds wait, const std::string& last = "") {
        std::string received;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        // With an empty `last` there is no text to stop at, so reading goes on until the server
        // closes or the time is up.
        while (last.empty() || received.find(last) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd entry{m_fd, POLLIN, 0};
            // Bytes that TLS has already decrypted are invisible to poll, which looks only at the
            // socket. Without the SSL_pending check, the rest of a record larger than the buffer
            // could wait here until the deadline.
            if (SSL_pending(m_ssl) == 0 &&
                (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0))
                break;
            char buffer[4096];
            const int length = SSL_read(m_ssl, buffer, sizeof buffer);
            if (length <= 0) {
                // WANT_READ means only that no application data is complete yet, so the loop waits
                // again. Any other failure counts as the server's close, which closed() reports
                // afterwards.
                m_closed = SSL_get_error(m_ssl, length) != SSL_ERROR_WANT_READ;
                if (m_closed) break;
                continue;
            }
            received.append(buffer, static_cast<size_t>(length));
        }
        return received;
    }
    bool closed() const { return m_closed; }

private:
    int m_fd = -1;
    SSL* m_ssl = nullptr;
    bool m_connected = false;
    bool m_closed = false;
};

// Eight unfinished requests face a server with two worker threads. If each held a worker while its
// header was incomplete, both would be taken and the newcomer would run into its one-second
// timeout.
TEST(GatewayHttps, SlowSendersHoldNoWorkerAndAConnectionCarriesRequestAfterRequest) {
    ThrowawayAuthority authority;
    gateway::GatewayOptions options;
    options.threads = 2;
    auto server = authority.startServer(options);
    ASSERT_TRUE(server);

    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    std::vector<std::unique_ptr<RawTlsConnection>> slow; // each has sent the start of a request
    for (int i = 0; i < 8; ++i) {
        slow.push_back(std::make_unique<RawTlsConnection>(context, server->port()));
        // One request line without the blank line that ends a header, so the server has to keep
        // waiting for more.
        ASSERT_TRUE(slow.back()->connected() && slow.back()->send("GET /health HTTP/1.1\r\n")) << i;
    }
    httplib::SSLClient newcomer("127.0.0.1", server->port());
    newcomer.set_ca_cert_path(authority.caPath().c_str());
    // The three requests below can then share one connection, which shows that it goes back to
    // waiting after each answer.
    newcomer.set_keep_alive(true);
    newcomer.set_connection_timeout(1);
    newcomer.set_read_timeout(1);
    for (int i = 0; i < 3; ++i) {
        auto result = newcomer.Get("/health");
        ASSERT_TRUE(result) << i << ": " << httplib::to_string(result.error());
        EXPECT_EQ(result->body, "ok") << i;
    }
    // The slow connections stay open until here, so they were pending during all three answers.
    slow.clear();
    SSL_CTX_free(context);
}

TEST(GatewayHttps, TheFrontRefusesOverTlsWhatItRefusesOverPlainConnections) {
    ThrowawayAuthority authority;
    auto server = authority.startServer();
    ASSERT_TRUE(server);
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    // The body is one chunk of one byte, then the zero chunk. The final blank line is left out, so
    // whatever a case appends is read as trailer lines.
    const std::string chunked =
        "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\n";
    struct Case {
        const char* what;
        std::string request;
        std::string longLine; // then sent on, 32 MB if nothing stops it
        const char* status;
    };
    // In the trailer cases the NUL is added as a character, since inside a literal it would end
    // the text. "X-First: " is 9 bytes long, so 65536 - 9 filler bytes make a line of exactly
    // 65,536. The bracketed IPv6 host is the one request here that has to succeed.
    const Case cases[] = {
        {"no Host", "GET /health HTTP/1.1\r\n\r\n", "", "HTTP/1.1 400 Bad Request"},
        {"two Hosts", "GET /health HTTP/1.1\r\nHost: a\r\nHost: a\r\n\r\n", "", "HTTP/1.1 400 Bad Request"},
        {"Host: a b", "GET /health HTTP/1.1\r\nHost: a b\r\n\r\n", "", "HTTP/1.1 400 Bad Request"},
        {"Host: [::1]:8080", "GET /health HTTP/1.1\r\nHost: [::1]:8080\r\n\r\n", "", "HTTP/1.1 200 OK"},
        {"a NUL in a trailer line", chunked + "X-Checksum: 1" + '\0' + "\r\n\r\n", "",
         "HTTP/1.1 400 Bad Request"},
        {"a trailer line of 65,536 bytes, then a long one",
         chunked + "X-First: " + std::string(65536 - 9, 'x') + "\r\nX-Long: ", std::string(64 << 10, 'y'),
         "HTTP/1.1 431 Request Header Fields Too Large"},
    };
    for (const Case& c : cases) {
        // The server runs in this process, so its buffers count in this figure.
        const long long before = residentBytes();
        RawTlsConnection connection(context, server->port());
        ASSERT_TRUE(connection.connected()) << c.what;
        ASSERT_TRUE(connection.send(c.request)) << c.what;
        // Repeats the 64 KB piece until 32 MB are sent, which is 512 rounds, or until a send fails
        // because the server has closed. Cases with no long line skip the loop.
        for (size_t sent = 0; !c.longLine.empty() && sent < (32 << 20) && connection.send(c.longLine);
             sent += c.longLine.size()) {
        }
        const bool refused = std::string(c.status) != "HTTP/1.1 200 OK";
        // A refused request is read up to the close, so that closed() is known. After a 200 the
        // connection stays open, and reading stops at the body "ok" instead of waiting out the two
        // seconds.
        const std::string answer =
            connection.receive(2s, refused ? "" : "\r\n\r\nok"); // refused: up to the close
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // answer begins with the status line.
        EXPECT_EQ(answer.rfind(c.status, 0), 0u) << c.what << ": " << answer.substr(0, 200);
        // The limit is half of the 32 MB on offer, so a server that stored the endless line whole
        // would exceed it.
        EXPECT_LT(residentBytes() - before, 16LL << 20) << c.what;
        EXPECT_EQ(connection.closed(), refused) << c.what;
    }
    SSL_CTX_free(context);
}

} // namespace
} // namespace gatewaytest
