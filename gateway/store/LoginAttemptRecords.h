#pragma once

#include "gateway/store/WrongAttemptRecords.h"

namespace gateway {

// Wrong login passwords in a row: after `kLimit` of them the number is locked for `kLockSeconds` of
// simulated time, whatever password comes; a successful login clears the count.
class LoginAttemptRecords : public WrongAttemptRecords {
public:
    static constexpr int kLimit = 5;
    static constexpr long long kLockSeconds = 15 * 60;

    explicit LoginAttemptRecords(Store& store)
        : WrongAttemptRecords(store, "login_attempts", "userid", kLimit, kLockSeconds) {}
};

} // namespace gateway
