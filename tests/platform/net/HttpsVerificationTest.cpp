/*
 * Checks that HttpClient verifies the certificate of an HTTPS server. A helper writes a fresh key
 * and self-signed certificate to a temporary folder, and a loopback TLS server uses them to serve
 * one page. The client asks for it twice: first with default settings, where nothing vouches for
 * the certificate, then with httpCAFile naming it. The helper must outlive both requests, since
 * its destructor removes the files.
 */
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

// A throw-away key and self-signed certificate for 127.0.0.1, written as PEM files.
class SelfSignedCertificate {
public:
    SelfSignedCertificate() {
        // mkdtemp overwrites the X characters in place, so it needs a writable string; the result
        // is a new folder for each run.
        std::string pattern = (std::filesystem::temp_directory_path() / "goldtls-XXXXXX").string();
        m_folder = ::mkdtemp(pattern.data());
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        // X.509 counts versions from zero: 2 stands for version 3, the one that allows extensions.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from an hour ago to an hour ahead, in seconds.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("loopback"), -1, -1, 0);
        // Issuer and subject are the same, which makes the certificate self-signed.
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        // The client connects to an address, so that address must be listed as an IP; the name
        // "loopback" would not match. CA:TRUE lets the certificate act as its own authority.
        for (const char* extension : {"subjectAltName=IP:127.0.0.1", "basicConstraints=critical,CA:TRUE"}) {
            std::string text(extension);
            auto equals = text.find('=');
            // Split at the first equals sign: "basicConstraints" and "critical,CA:TRUE".
            X509_EXTENSION* made = X509V3_EXT_conf(nullptr, &context, text.substr(0, equals).c_str(),
                                                   text.substr(equals + 1).c_str());
            // X509_add_ext stores a copy, so the extension made here is still ours to free.
            X509_add_ext(certificate, made, -1);
            X509_EXTENSION_free(made);
        }
        // The signature covers the fields and extensions above, so it has to come after them.
        X509_sign(certificate, key, EVP_sha256());
        if (FILE* out = std::fopen(certificatePath().c_str(), "w")) {
            PEM_write_X509(out, certificate);
            std::fclose(out);
        }
        if (FILE* out = std::fopen(keyPath().c_str(), "w")) {
            PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
            std::fclose(out);
        }
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    ~SelfSignedCertificate() {
        // With an error code, remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    // A copy's destructor would delete the folder while the other object still names it.
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    std::string certificatePath() const { return m_folder + "/certificate.pem"; }
    std::string keyPath() const { return m_folder + "/key.pem"; }

private:
    std::string m_folder;
};

TEST(HttpsVerification, AnUntrustedCertificateIsRefusedAndTheConfiguredCAFileIsTrusted) {
    SelfSignedCertificate certificate;
    httplib::SSLServer server(certificate.certificatePath().c_str(), certificate.keyPath().c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secure", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread serverThread([&] { server.listen_after_bind(); });
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/";

    auto clock = std::make_shared<foundation::ManualClock>();
    auto loop = std::make_shared<foundation::RunLoop>(clock);
    // Builds a new client for each call, so that each request runs under the settings it is given.
    auto fetch = [&](const foundation::Settings& settings) {
        net::HttpClient client(loop, settings);
        net::HttpResult result;
        client.get(url, [&](const net::HttpResult& r) { result = r; });
        EXPECT_TRUE(loop->runUntilIdle(30));
        return result;
    };

    foundation::Settings settings = foundation::Settings::defaults();
    net::HttpResult untrusted = fetch(settings);
    EXPECT_TRUE(untrusted.transportFailed());
    EXPECT_TRUE(untrusted.body.empty());

    settings.httpCAFile = certificate.certificatePath();
    net::HttpResult trusted = fetch(settings);
    EXPECT_TRUE(trusted.succeeded()) << trusted.error;
    EXPECT_EQ(trusted.body, "secure");

    // As stop() has no effect before the server runs, stopping too early would leave join()
    // waiting.
    while (!server.is_running())
        std::this_thread::yield();
    server.stop();
    serverThread.join();
}

} // namespace
