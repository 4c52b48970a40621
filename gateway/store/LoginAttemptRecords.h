#pragma once

#include <string>

namespace gateway {

class Store;

// Wrong login passwords in a row: after `kLimit` of them the number is locked for `kLockSeconds` of
// simulated time, whatever password comes; a successful login clears the count.
class LoginAttemptRecords {
public:
    static constexpr int kLimit = 5;
    static constexpr long long kLockSeconds = 15 * 60;

    explicit LoginAttemptRecords(Store& store) : m_store(store) {}

    bool isLocked(const std::string& userid, double now);
    // Counts a wrong password; true when it locks the number.
    bool recordWrong(const std::string& userid, long long now);
    void clear(const std::string& userid);

private:
    Store& m_store;
};

} // namespace gateway
