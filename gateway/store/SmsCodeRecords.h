#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gateway {

class Store;
class WrongAttemptRecords;

struct SmsCode {
    std::string phone;
    std::string purpose; // "0" registration, "1" trade password, "2" login password, "" any (older screen)
    std::string code;
    long long issuedAt = 0;
    long long expiresAt = 0;
    bool used = false;
    int wrongCount = 0; // wrong attempts against this code
};

// The SMS codes the gateway "sent". A code is single use and valid for a limited time; only the
// latest code of a number and purpose counts. Guessing is cut short twice: a code is void after
// `kWrongPerCode` wrong attempts (even the right code is refused then, and a new one must be asked
// for), and `kWrongPerNumber` wrong attempts in a row for a number, whatever the purpose, refuse every
// code of the number for `kLockSeconds` of simulated time, as wrong login passwords lock the login. A
// refused code reads the same whatever the reason.
class SmsCodeRecords {
public:
    static constexpr int kWrongPerCode = 5;
    static constexpr int kWrongPerNumber = 5;
    static constexpr long long kLockSeconds = 15 * 60;

    explicit SmsCodeRecords(Store& store) : m_store(store) {}

    void issue(const SmsCode& code);
    std::optional<SmsCode> latest(const std::string& phone);
    std::optional<SmsCode> latest(const std::string& phone, const std::string& purpose);
    // Uses up the latest code of the number for one of the purposes when it matches, is still valid and
    // not void, and the number is not locked. Any other attempt while the number is not locked counts
    // as wrong against the code and the number.
    bool consume(const std::string& phone, const std::vector<std::string>& purposes, const std::string& code,
                 long long now);

private:
    void recordWrong(const std::string& phone, std::optional<int64_t> codeId, long long now);
    // Wrong codes in a row by number, whatever the purpose.
    WrongAttemptRecords numberAttempts();

    Store& m_store;
};

} // namespace gateway
