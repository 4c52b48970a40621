#pragma once

#include <string>

namespace gateway {

class Store;

// What a session token stands for at a given moment.
struct SessionLookup {
    enum class State { Live, Superseded, Ended, Unknown };
    State state = State::Unknown;
    std::string userid;
    long long issuedAt = 0;
};

// Session tokens: one live token per customer. A new login supersedes the older token (answered 304);
// a logout ends it, and a token past its lifetime counts as ended (both answered 306).
class SessionRecords {
public:
    explicit SessionRecords(Store& store) : m_store(store) {}

    // Issues a fresh token for the customer, superseding the live one.
    std::string issue(const std::string& userid, long long now, long long lifetimeSeconds);
    SessionLookup lookup(const std::string& token, double now);
    void end(const std::string& token);
    // Ends every live token of the customer (after a login-password recovery).
    void endAll(const std::string& userid);

private:
    Store& m_store;
};

} // namespace gateway
