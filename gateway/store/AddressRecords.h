#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gateway {

class Store;

struct DeliveryAddress {
    std::string id;
    std::string userid;
    std::string name;
    std::string phone;
    std::string address;
    std::string idnumber;
    std::string postCode;
};

// The customers' delivery addresses. Every lookup by id names the owner too, so that one customer
// never reaches another's address.
class AddressRecords {
public:
    explicit AddressRecords(Store& store) : m_store(store) {}

    // The customer's addresses, oldest first.
    std::vector<DeliveryAddress> addresses(const std::string& userid);
    std::optional<DeliveryAddress> find(const std::string& userid, const std::string& id);
    // Stores a new address and gives its id ("1", "2", ...; never one given before).
    std::string add(const DeliveryAddress& address, long long now);
    void update(const DeliveryAddress& address);
    void remove(const std::string& userid, const std::string& id);

private:
    Store& m_store;
};

} // namespace gateway
