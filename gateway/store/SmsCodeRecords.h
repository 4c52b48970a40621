#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gateway {

class Store;

struct SmsCode {
    std::string phone;
    std::string purpose; // "0" registration, "1" trade password, "2" login password, "" any (older screen)
    std::string code;
    long long issuedAt = 0;
    long long expiresAt = 0;
    bool used = false;
};

// The SMS codes the gateway "sent". A code is single use and valid for a limited time; only the
// latest code of a number and purpose counts.
class SmsCodeRecords {
public:
    explicit SmsCodeRecords(Store& store) : m_store(store) {}

    void issue(const SmsCode& code);
    std::optional<SmsCode> latest(const std::string& phone);
    std::optional<SmsCode> latest(const std::string& phone, const std::string& purpose);
    // Uses up the latest code of the number for one of the purposes when it matches and is still valid.
    bool consume(const std::string& phone, const std::vector<std::string>& purposes, const std::string& code,
                 double now);

private:
    Store& m_store;
};

} // namespace gateway
