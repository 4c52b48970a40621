#pragma once

#include <string>

using SSL_CTX = struct ssl_ctx_st;

namespace gateway {

// The server side of TLS, from a PEM certificate (chain) file and the PEM file of its private key.
class TlsServerContext {
public:
    // The context, owned by the caller; or null with `whyNot` naming the file and why it cannot be
    // used ("cannot load the TLS certificate /x/cert.pem: No such file or directory", "...: not a PEM
    // certificate", "the TLS key /x/key.pem does not match the certificate /x/cert.pem").
    static SSL_CTX* load(const std::string& certificateFile, const std::string& keyFile, std::string& whyNot);
};

} // namespace gateway
