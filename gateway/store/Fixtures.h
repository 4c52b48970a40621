#pragma once

#include <string>

namespace gateway {
class Store;
}

namespace gateway {

// The demo customer of `--demo` and of the "demo" fixture.
struct DemoCustomer {
    static constexpr const char* kPhone = "13800138000";
    static constexpr const char* kPassword = "abc123";
    static constexpr const char* kTradePassword = "147258";
    static constexpr const char* kName = "王小明";
    static constexpr const char* kIdNumber = "11010519491231002X";
};

// The second customer of the demo: registered, not yet verified, no trade password, no card; the
// demo of the account screens logs in as this customer.
struct DemoNewcomer {
    static constexpr const char* kPhone = "13900139000";
    static constexpr const char* kPassword = "abc123";
    static constexpr const char* kGoldActive = "1.5";
};

// The demo customer's friends: registered customers with nothing else, so that every share of a red
// packet of five can go to a registered number other than the sender's (the newcomer takes one).
struct DemoFriends {
    static constexpr const char* kPhones[] = {"13600136000", "13500135000", "13300133000", "13200132000"};
    static constexpr const char* kPassword = "abc123";
};

// The price the fixtures start from (yuan per gram).
constexpr const char* kFixturePrice = "958.6";

// Reference data every fixture holds: the price with 30 days of hourly history up to `now`, fee rates,
// banners, news, fixed-term products, physical-gold products, cities and stores.
void loadBaseFixture(Store& store, long long now);
// The base data and the demo customers: the verified one (trade password set, card bound, balances, a
// delivery address), the newcomer and the friends.
void loadDemoFixture(Store& store, long long now);
// Adds the demo customers when missing.
void ensureDemoCustomer(Store& store, long long now);

} // namespace gateway
