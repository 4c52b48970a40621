#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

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

// Why no code was sent.
enum class SmsRefusal {
    TooSoon,    // the number had a code of the purpose within the resend interval
    NumberBusy, // the number had kPerNumberPerHour codes, whatever their purposes, within the hour
    SourceBusy, // the address asking had kPerSourcePerMinute codes sent within the minute
    AllBusy,    // kInAllPerMinute codes went out within the minute
};

// The SMS codes the gateway "sent". A code is single use and valid for a limited time, and serves its
// purpose only; only the latest code of a number and purpose counts, so a new code voids the earlier
// ones of its purpose and no other, and a number gets at most one code of a purpose per resend
// interval. What is sent is bounded three ways, on the simulated clock, so that nobody has the gateway
// send codes without end to numbers of their choosing: per number whatever the purpose, per address
// asking, and in all (a code refused counts towards none of them). Guessing is cut short twice: a code is
// void after `kWrongPerCode` wrong attempts (even the right code is refused then, and a new one must be asked
// for), and `kWrongPerNumber` wrong attempts in a row for a number, whatever the purpose, refuse every code
// of the number for `kLockSeconds` of simulated time, as wrong login passwords lock the login. A refused code
// reads the same whatever the reason.
class SmsCodeRecords {
public:
    static constexpr int kWrongPerCode = 5;
    static constexpr int kWrongPerNumber = 5;
    static constexpr long long kLockSeconds = 15 * 60;
    static constexpr int kPerNumberPerHour = 10;
    static constexpr int kPerSourcePerMinute = 20;
    static constexpr int kInAllPerMinute = 200;

    explicit SmsCodeRecords(Store& store) : m_store(store) {}

    // Sends a new code of the purpose to the number for the peer address `source` (the configuration's
    // fixed code, if any, else six random digits), unless a bound forbids it: then nothing is sent and
    // the refusal is returned.
    std::variant<SmsCode, SmsRefusal> send(const std::string& phone, const std::string& purpose,
                                           const std::string& source, const SimulatorConfig& config,
                                           long long now);
    // What the customer is told of a refusal (the same on the pages as in the action's answer).
    static const char* refusalText(SmsRefusal refusal);
    // The latest code sent to the number, whatever its purpose.
    std::optional<SmsCode> latest(const std::string& phone);
    // Uses up the latest code of the number and purpose when it matches, is still valid and not void,
    // and the number is not locked. Any other attempt while the number is not locked counts as wrong
    // against that code and the number.
    bool consume(const std::string& phone, const std::string& purpose, const std::string& code,
                 long long now);

private:
    std::optional<SmsRefusal> bound(const std::string& phone, const std::string& purpose,
                                    const std::string& source, const SimulatorConfig& config, long long now);
    // Codes sent since `since` (exclusive), of the number or the source when given.
    int sentSince(const char* column, const std::string& value, long long since);
    int sentSince(long long since);
    std::optional<SmsCode> latestOf(const std::string& phone, const std::string& purpose);
    void recordWrong(const std::string& phone, std::optional<int64_t> codeId, long long now);
    // Wrong codes in a row by number, whatever the purpose.
    WrongAttemptRecords numberAttempts();

    Store& m_store;
};

} // namespace gateway
