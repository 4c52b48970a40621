#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

class BaseViewController;

// Registers an order with "deal/regOrderNoBySn" (with the progress overlay) for the order screen
// and handles the answer: a non-empty "url" pushes the payment page with it (titled `payTitle`
// when given); no "url" means nothing is left to pay: "购买成功" and back to the root. A refusal
// leaves the screen as it is (the request channel shows the message).
class OrderRegistration {
public:
    static constexpr const char* kPath = "deal/regOrderNoBySn";
    static constexpr const char* kLongBodyPath = "customer/regOrderNoBySn";
    static constexpr double kToastSeconds = 1.0;

    static void registerOrder(BaseViewController& screen, const nlohmann::json& body,
                              const std::string& payTitle = {});
    // The same for the older long form (`OrderRegistrationLongBody`) on "customer/regOrderNoBySn".
    static void registerLongBodyOrder(BaseViewController& screen, const nlohmann::json& body);
    // Whether the session has no bound card (missing, null or empty), so that an order goes through
    // the bank-card step first.
    static bool needsBankCard();

    // The answer handling alone, for an answer that has arrived.
    static void orderRegistered(BaseViewController& screen, const nlohmann::json& body,
                                const std::string& payTitle);
};
