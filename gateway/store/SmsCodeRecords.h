#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gateway {

class Store;
class WrongAttemptRecords;
struct SimulatorConfig;

struct SmsCode {
    int64_t id = 0;
    std::string phone;
    std::string purpose; // "0" registration, "1" trade password, "2" login password, or a page's own
    std::string code;
    long long issuedAt = 0;
    long long expiresAt = 0;
    bool used = false;
    int wrongCount = 0; // wrong attempts against this code
};

// The SMS codes the gateway "sent". A code is single use and valid for a limited time, and serves its
// purpose only; only the latest code of a number and purpose counts, so a new code voids the earlier
// ones of its purpose and no other, and a number gets at most one code of a purpose per resend
// interval. Guessing is cut short twice: a code is void after `kWrongPerCode` wrong attempts (even the
// right code is refused then, and a new one must be asked for), and `kWrongPerNumber` wrong attempts in
// a row for a number, whatever the purpose, refuse every code of the number for `kLockSeconds` of
// simulated time, as wrong login passwords lock the login. A refused code reads the same whatever the
// reason.
class SmsCodeRecords {
public:
    static constexpr int kWrongPerCode = 5;
    static constexpr int kWrongPerNumber = 5;
    static constexpr long long kLockSeconds = 15 * 60;

    explicit SmsCodeRecords(Store& store) : m_store(store) {}

    // Sends a new code of the purpose to the number (the configuration's fixed code, if any, else six
    // random digits), unless the latest one of that purpose was sent less than the resend interval ago:
    // then nothing is sent and nothing is returned.
    std::optional<SmsCode> send(const std::string& phone, const std::string& purpose,
                                const SimulatorConfig& config, long long now);
    // The latest code sent to the number, whatever its purpose.
    std::optional<SmsCode> latest(const std::string& phone);
    // Uses up the latest code of the number and purpose when it matches, is still valid and not void,
    // and the number is not locked. Any other attempt while the number is not locked counts as wrong
    // against that code and the number.
    bool consume(const std::string& phone, const std::string& purpose, const std::string& code,
                 long long now);

private:
    std::optional<SmsCode> latestOf(const std::string& phone, const std::string& purpose);
    void recordWrong(const std::string& phone, std::optional<int64_t> codeId, long long now);
    // Wrong codes in a row by number, whatever the purpose.
    WrongAttemptRecords numberAttempts();

    Store& m_store;
};

} // namespace gateway
