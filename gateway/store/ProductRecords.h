#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gateway {

class Store;

// A physical-gold product. `valuationType` 1 sells at `marketPrice`; any other prices the piece from
// the gold price plus the making charge per gram.
struct Product {
    std::string id;
    std::string name;
    std::string des;
    std::string productType; // "2" standard gold, "1" cultural gold, "3" others
    std::string quality;
    std::string weight;     // grams per piece
    std::string labour;     // yuan per gram
    std::string carriage;   // yuan per express delivery
    std::string insureance; // yuan per piece, express only
    std::string content;    // description page path or address; empty for none
    std::string size;
    long long valuationType = 2;
    std::string marketPrice;
};

struct City {
    std::string id;
    std::string name;
};

struct GoldStore {
    std::string id;
    std::string cityId;
    std::string name;
    std::string phone;
    std::string address;
    std::string opentime;
};

// Products, cities, stores for pick-up and customers' store visits.
class ProductRecords {
public:
    explicit ProductRecords(Store& store) : m_store(store) {}

    std::vector<Product> products();
    std::optional<Product> product(const std::string& id);
    void addProduct(const Product& product, int sort);

    std::vector<City> cities();
    void addCity(const City& city, int sort);
    // One page of the stores of a city (every city for the empty id), in their order.
    std::vector<GoldStore> stores(const std::string& cityId, long long offset, long long limit);
    std::optional<GoldStore> store(const std::string& id);
    void addStore(const GoldStore& store, int sort);

    // The day the customer booked a visit to the store, if any.
    std::optional<std::string> bookedDay(const std::string& userid, const std::string& storeId);
    void book(const std::string& userid, const std::string& storeId, const std::string& day, long long at);
    void cancelBooking(const std::string& userid, const std::string& storeId);

private:
    Store& m_store;
};

} // namespace gateway
