/*
 * Reads and writes the physical-gold catalogue, the cities, the pick-up stores and customers'
 * visit bookings through SQL statements prepared by the shared Store. Reads start from a fixed
 * column list whose order the row readers rely on; lookups by key give nullopt when no row
 * matches. Inserts bind their values by position and take the list position separately, since the
 * structs do not carry it. Nothing is cached, so each call sees the database as it stands. Cities
 * come before stores, and stores before bookings, because the tables refer to each other in that
 * order.
 */
#include "gateway/store/ProductRecords.h"

#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

// productFromRow reads these columns by position, so a change of order here needs the same change
// there. The trailing space keeps the WHERE or ORDER BY that callers append from running into the
// table name.
constexpr const char* kProductColumns =
    "SELECT id, name, des, product_type, quality, weight, labour, carriage, insureance, content, size, "
    "valuation_type, market_price FROM products ";

// Needs a query whose last executeStep returned true; it reads the current row and does not
// advance.
Product productFromRow(Store::Query& query) {
    Product product;
    product.id = query->getColumn(0).getString();
    product.name = query->getColumn(1).getString();
    product.des = query->getColumn(2).getString();
    product.productType = query->getColumn(3).getString();
    product.quality = query->getColumn(4).getString();
    product.weight = query->getColumn(5).getString();
    product.labour = query->getColumn(6).getString();
    product.carriage = query->getColumn(7).getString();
    product.insureance = query->getColumn(8).getString();
    product.content = query->getColumn(9).getString();
    product.size = query->getColumn(10).getString();
    product.valuationType = query->getColumn(11).getInt64();
    product.marketPrice = query->getColumn(12).getString();
    return product;
}

constexpr const char* kStoreColumns = "SELECT id, city_id, name, phone, address, opentime FROM stores ";

// Fills GoldStore by position, so the order of kStoreColumns and the order of the struct's fields
// must agree. All six are strings, so the compiler would not notice two of them swapped.
GoldStore storeFromRow(Store::Query& query) {
    return {query->getColumn(0).getString(), query->getColumn(1).getString(),
            query->getColumn(2).getString(), query->getColumn(3).getString(),
            query->getColumn(4).getString(), query->getColumn(5).getString()};
}

} // namespace

std::vector<Product> ProductRecords::products() {
    std::vector<Product> products;
    // Rows with equal sort fall back to id, which keeps the order stable between calls. The id is
    // text, so "10" comes before "2".
    Store::Query query = m_store.query(std::string(kProductColumns) + "ORDER BY sort, id");
    while (query->executeStep())
        products.push_back(productFromRow(query));
    return products;
}

std::optional<Product> ProductRecords::product(const std::string& id) {
    Store::Query query = m_store.query(std::string(kProductColumns) + "WHERE id = ?");
    query->bind(1, id);
    if (!query->executeStep()) return std::nullopt;
    return productFromRow(query);
}

// A plain INSERT: an id already in the table breaks the primary key, and exec throws instead of
// replacing the product.
void ProductRecords::addProduct(const Product& product, int sort) {
    Store::Query insert = m_store.query(
        "INSERT INTO products (id, name, des, product_type, quality, weight, labour, carriage, insureance, "
        "content, size, valuation_type, market_price, sort) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?)");
    // Parameters count from 1 but result columns from 0, so the name is parameter 2 here and
    // column 1 in productFromRow.
    insert->bind(1, product.id);
    insert->bind(2, product.name);
    insert->bind(3, product.des);
    insert->bind(4, product.productType);
    insert->bind(5, product.quality);
    insert->bind(6, product.weight);
    insert->bind(7, product.labour);
    insert->bind(8, product.carriage);
    insert->bind(9, product.insureance);
    insert->bind(10, product.content);
    insert->bind(11, product.size);
    // The cast picks the 64-bit overload of bind; where int64_t is long, a bare long long would be
    // ambiguous.
    insert->bind(12, static_cast<int64_t>(product.valuationType));
    insert->bind(13, product.marketPrice);
    insert->bind(14, sort);
    insert->exec();
}

std::vector<City> ProductRecords::cities() {
    std::vector<City> cities;
    Store::Query query = m_store.query("SELECT id, name FROM cities ORDER BY sort, id");
    while (query->executeStep())
        cities.push_back({query->getColumn(0).getString(), query->getColumn(1).getString()});
    return cities;
}

void ProductRecords::addCity(const City& city, int sort) {
    Store::Query insert = m_store.query("INSERT INTO cities (id, name, sort) VALUES (?, ?, ?)");
    insert->bind(1, city.id);
    insert->bind(2, city.name);
    insert->bind(3, sort);
    insert->exec();
}

std::vector<GoldStore> ProductRecords::stores(const std::string& cityId, long long offset, long long limit) {
    std::vector<GoldStore> stores;
    // The first condition is true for the empty id and lets every city through; otherwise only
    // city_id decides. With offset 20 and limit 10 the result is rows 21 to 30 of that order,
    // fewer at the end of the list, and an empty vector past it.
    Store::Query query = m_store.query(std::string(kStoreColumns) +
                                       "WHERE (? = '' OR city_id = ?) ORDER BY sort, id LIMIT ? OFFSET ?");
    // The two question marks are separate parameters, so the same id is bound twice.
    query->bind(1, cityId);
    query->bind(2, cityId);
    query->bind(3, static_cast<int64_t>(limit));
    query->bind(4, static_cast<int64_t>(offset));
    while (query->executeStep())
        stores.push_back(storeFromRow(query));
    return stores;
}

std::optional<GoldStore> ProductRecords::store(const std::string& id) {
    Store::Query query = m_store.query(std::string(kStoreColumns) + "WHERE id = ?");
    query->bind(1, id);
    if (!query->executeStep()) return std::nullopt;
    return storeFromRow(query);
}

// The city must already exist when foreign keys are enforced, as city_id refers to cities.
void ProductRecords::addStore(const GoldStore& store, int sort) {
    Store::Query insert = m_store.query("INSERT INTO stores (id, city_id, name, phone, address, opentime, "
                                        "sort) VALUES (?, ?, ?, ?, ?, ?, ?)");
    insert->bind(1, store.id);
    insert->bind(2, store.cityId);
    insert->bind(3, store.name);
    insert->bind(4, store.phone);
    insert->bind(5, store.address);
    insert->bind(6, store.opentime);
    insert->bind(7, sort);
    insert->exec();
}

std::optional<std::string> ProductRecords::bookedDay(const std::string& userid, const std::string& storeId) {
    Store::Query query = m_store.query("SELECT day FROM store_bookings WHERE userid = ? AND store_id = ?");
    query->bind(1, userid);
    query->bind(2, storeId);
    // The pair of customer and store is the table's primary key, so one step finds the only
    // possible row.
    if (!query->executeStep()) return std::nullopt;
    return query->getColumn(0).getString();
}

void ProductRecords::book(const std::string& userid, const std::string& storeId, const std::string& day,
                          long long at) {
    // A customer holds at most one booking per store. Booking again hits the key and overwrites
    // the day and the time of booking with the new values, which SQL calls excluded; bookings at
    // other stores stay.
    Store::Query upsert = m_store.query(
        "INSERT INTO store_bookings (userid, store_id, day, booked_at) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (userid, store_id) DO UPDATE SET day = excluded.day, booked_at = excluded.booked_at");
    upsert->bind(1, userid);
    upsert->bind(2, storeId);
    upsert->bind(3, day);
    upsert->bind(4, static_cast<int64_t>(at));
    upsert->exec();
}

// Deleting a booking that does not exist changes no row and is not reported to the caller.
void ProductRecords::cancelBooking(const std::string& userid, const std::string& storeId) {
    Store::Query remove = m_store.query("DELETE FROM store_bookings WHERE userid = ? AND store_id = ?");
    remove->bind(1, userid);
    remove->bind(2, storeId);
    remove->exec();
}

} // namespace gateway
