#pragma once

#include "platform/decimal/Decimal.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// One fixed-term gold product of "customer/getSolidGoldList": its identifier, name, annual yield in
// per cent ("rate"), term in days ("time"), the grams offered ("maxnum") and sold ("salednum"), the
// remaining amount ("available") and whether the customer may buy it again ("ifCanBuy" "false": no).
// Values may come as texts or numbers.
class FixedTermProduct {
public:
    static constexpr const char* kPath = "customer/getSolidGoldList";

    // The products of an answer body's "list"; none when it has none.
    static std::vector<FixedTermProduct> listFrom(const nlohmann::json& body);

    explicit FixedTermProduct(nlohmann::json dictionary);

    std::string id() const { return text("id"); }
    std::string name() const { return text("name"); }
    std::string rate() const { return text("rate"); }
    std::string time() const { return text("time"); }
    std::string ifCanBuy() const { return text("ifCanBuy"); }
    // The remaining amount as a decimal text without trailing zeros.
    std::string available() const;

    // Grams offered and sold, and what remains (exact).
    decimal::Decimal maxnum() const;
    decimal::Decimal salednum() const;
    decimal::Decimal remaining() const { return maxnum() - salednum(); }
    // The sold part of the offer from 0 to 1; 0 when nothing is offered.
    double soldFraction() const;

private:
    std::string text(const char* key) const;
    decimal::Decimal number(const char* key) const;

    nlohmann::json m_dictionary;
};
