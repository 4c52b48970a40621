/*
 * Declares the price alert and the class that stores customers' activity, keyed by user id.
 */
#pragma once

#include <optional>
#include <string>

namespace gateway {

class Store;

// A default alert has both sides off and blank prices.
struct PriceAlert {
    std::string maxpriceon = "1"; // "0" on, "1" off
    std::string maxprice;
    std::string minpriceon = "1";
    std::string minprice;
};

// A customer's own small records: daily sign-ins, price alerts and feedback.
class ActivityRecords {
public:
    explicit ActivityRecords(Store& store) : m_store(store) {}

    // The day is matched as exact text, so it must be spelled as addSignIn stored it.
    bool hasSignedIn(const std::string& userid, const std::string& day);
    void addSignIn(const std::string& userid, const std::string& day, const std::string& reward,
                   long long at);

    std::optional<PriceAlert> priceAlert(const std::string& userid);
    void setPriceAlert(const std::string& userid, const std::string& deviceId, const PriceAlert& alert,
                       long long at);

    void addFeedback(const std::string& userid, const std::string& text, long long at);

private:
    // Not owned: the store must outlive this object.
    Store& m_store;
};

} // namespace gateway
