#include "gateway/server/TlsServerContext.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace gateway {

namespace {

// Why a file cannot be used, before OpenSSL reads it, or nothing: it cannot be read, or holds no PEM
// block of the kind (a line "-----BEGIN ...KIND-----"; OpenSSL's own report of that varies with the
// kind and the version).
std::optional<std::string> unusableTlsFile(const std::string& path, std::string_view kind,
                                           const char* notPem) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) return "it is a folder";
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string(std::strerror(errno));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("-----BEGIN ") && line.ends_with(std::string(kind) + "-----"))
            return std::nullopt;
    }
    return std::string(notPem);
}

// The errors OpenSSL queued, the first (the cause) first; the queue is emptied.
std::vector<unsigned long> takeTlsErrors() {
    std::vector<unsigned long> errors;
    while (unsigned long error = ERR_get_error())
        errors.push_back(error);
    return errors;
}

bool hasTlsError(const std::vector<unsigned long>& errors, int library, std::initializer_list<int> reasons) {
    for (unsigned long error : errors)
        for (int reason : reasons)
            if (ERR_GET_LIB(error) == library && ERR_GET_REASON(error) == reason) return true;
    return false;
}

// Why OpenSSL refused a file, by the reason of its first error.
std::string tlsRefusal(const std::vector<unsigned long>& errors) {
    const char* reason = errors.empty() ? nullptr : ERR_reason_error_string(errors.front());
    return reason ? reason : "OpenSSL gives no reason";
}

bool useCertificate(SSL_CTX* context, const std::string& file, std::string& whyNot) {
    const std::string cannot = "cannot load the TLS certificate " + file + ": ";
    if (auto reason = unusableTlsFile(file, "CERTIFICATE", "not a PEM certificate")) {
        whyNot = cannot + *reason;
        return false;
    }
    if (SSL_CTX_use_certificate_chain_file(context, file.c_str()) == 1) return true;
    whyNot = cannot + tlsRefusal(takeTlsErrors());
    return false;
}

bool useKey(SSL_CTX* context, const std::string& file, const std::string& certificateFile,
            std::string& whyNot) {
    const std::string cannot = "cannot load the TLS key " + file + ": ";
    const std::string mismatch = "the TLS key " + file + " does not match the certificate " + certificateFile;
    if (auto reason = unusableTlsFile(file, "PRIVATE KEY", "not a PEM private key")) {
        whyNot = cannot + *reason;
        return false;
    }
    if (SSL_CTX_use_PrivateKey_file(context, file.c_str(), SSL_FILETYPE_PEM) != 1) {
        const auto errors = takeTlsErrors();
        // A key that was read, but is not the certificate's.
        const bool otherKey =
            hasTlsError(errors, ERR_LIB_X509, {X509_R_KEY_VALUES_MISMATCH, X509_R_KEY_TYPE_MISMATCH});
        whyNot = otherKey ? mismatch : cannot + tlsRefusal(errors);
        return false;
    }
    // A key of another type than the certificate's is taken, and then found without its certificate.
    if (SSL_CTX_check_private_key(context) != 1) {
        takeTlsErrors();
        whyNot = mismatch;
        return false;
    }
    return true;
}

} // namespace

SSL_CTX* TlsServerContext::load(const std::string& certificateFile, const std::string& keyFile,
                                std::string& whyNot) {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context) {
        whyNot = "cannot set up TLS: " + tlsRefusal(takeTlsErrors());
        return nullptr;
    }
    SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION | SSL_OP_NO_SESSION_RESUMPTION_ON_RENEGOTIATION);
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    if (!useCertificate(context, certificateFile, whyNot) ||
        !useKey(context, keyFile, certificateFile, whyNot)) {
        SSL_CTX_free(context);
        return nullptr;
    }
    return context;
}

} // namespace gateway
