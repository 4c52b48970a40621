#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

class UserInfo;

// The customer's balance summary, the answer body of "customer/getMainPageData" (sent with an empty
// body): "price", "gold_all", "gold_active", "gold_solid", "gold_freeze", "profit_yes", "profit_all",
// "gold_active_profit" (a fraction: 0.035 is 3.5 per cent), "coupon_id", "bank_card", "bank_name" and
// "old_bank_card". The screens that fetch it copy part of it into the session object:
//
//     startRequestDatawithPathNoHUD(MainPageData::kPath, nlohmann::json::object(),
//                                   [weak](bool ok, const nlohmann::json& body) {
//                                       if (ok) MainPageData::applyShared(body, UserInfo::shared());
//                                   });
//
// The record itself is handed on unchanged (the holdings screen reads it whole).
class MainPageData {
public:
    static constexpr const char* kPath = "customer/getMainPageData";

    // The application every fetching screen performs (the account tab, the red-packet start page, the
    // product detail): the shared price label's text and `m_nowGoldPrice` (its observers hear it even
    // when it is the same), `m_gold_active` cut to four decimals, `m_gold_active_profit` as a percentage
    // text, `gold_all` and the bound card (`bank_card`, `bank_name`, taken as they come; null or missing
    // leaves them absent).
    static void applyShared(const nlohmann::json& record, UserInfo& info);
    // The home tab's application: the shared one, then `coupon_id` and the earlier card
    // (`old_bank_card`, taken as it comes).
    static void applyFull(const nlohmann::json& record, UserInfo& info);

    // The parts of the application, for the screens that show the same figures.

    // The current-gold balance as the session keeps it: the number the text starts with (0 when it
    // starts with none) written with six decimals, rounded to the nearest, then cut after the fourth
    // decimal without rounding, trailing zeros and a bare point removed ("3.14159" gives "3.1415",
    // "1.9999996" gives "2").
    static std::string goldActiveText(const nlohmann::json& goldActive);
    // The yield fraction times 100 with one decimal and "%" ("0.035" gives "3.5%", "0.04" "4.0%").
    static std::string yieldText(const nlohmann::json& fraction);
    // A text as sent, a number as its decimal text; nothing for null, a missing value or any other kind.
    static std::optional<std::string> textForm(const nlohmann::json& value);
};
