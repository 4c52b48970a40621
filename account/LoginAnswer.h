#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

class UserInfo;

// The body of a successful "customer/login" answer. Each value is text; a key that is missing, null
// or of another kind counts as absent (a number is taken as its decimal text). "cardname" and
// "cardid" are absent until the customer has passed real-name verification.
class LoginAnswer {
public:
    static LoginAnswer fromBody(const nlohmann::json& body);

    std::optional<std::string> userid;
    std::optional<std::string> phone;
    std::optional<std::string> gold_solid;
    std::optional<std::string> gold_active;
    std::optional<std::string> token;
    std::optional<std::string> cardname;
    std::optional<std::string> cardid;

    // Copies the fields into the session object (the user identifier also becomes the header's device
    // identifier; an absent text becomes the empty text where the field is always text) and sets the
    // login flag.
    void applyTo(UserInfo& info) const;
    // Stores the session in the user defaults ("isLogin" YES, "token", "userid", "Telephone",
    // "CardNum", "CardName"; an absent value removes its key), removes both gesture patterns (a login
    // always drops the gesture lock) and writes the store at once. With `showGoldFigures` the home
    // tab's "myGoldHideBtnState" goes back to NO.
    void writeSessionDefaults(bool showGoldFigures) const;
};
