#pragma once

#include <string>

namespace gateway {

class Store;

// Wrong attempts in a row by key (a customer, a mobile number), kept in a table of (key, wrong_count,
// locked_until): after `limit` of them the key is locked for `lockSeconds` of simulated time, whatever
// comes; clear() starts the count afresh.
class WrongAttemptRecords {
public:
    WrongAttemptRecords(Store& store, std::string table, std::string keyColumn, int limit,
                        long long lockSeconds);

    bool isLocked(const std::string& key, double now);
    // Counts a wrong attempt; true when it locks the key.
    bool recordWrong(const std::string& key, long long now);
    void clear(const std::string& key);

private:
    Store& m_store;
    std::string m_table;
    std::string m_keyColumn;
    int m_limit;
    long long m_lockSeconds;
};

} // namespace gateway
