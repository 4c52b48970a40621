#pragma once

#include "platform/foundation/ObservableProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Label;
}

// The session and the figures several screens show, one object for the whole process (user-interface
// thread only). Nothing here is stored: the login keeps the part of the session that must survive a
// restart in the user defaults, and start-up copies it back (see SessionDefaults).
// Session texts that are absent read as empty text, so the request header never lacks a value.
class UserInfo {
public:
    // The one session object, made on first use.
    static UserInfo& shared();
    // Puts the one object back to its first state (a new process, or a new test).
    static void reset();

    UserInfo();
    UserInfo(const UserInfo&) = delete;
    UserInfo& operator=(const UserInfo&) = delete;

    bool m_isLogin = false;
    std::string m_userid;
    std::string m_token;
    // Sent as the request header's "device_id"; the login and the restore set it to the user identifier.
    std::string m_deviceToken;
    std::string m_phone;
    // The verified national ID number; absent until the user has passed real-name verification.
    std::optional<std::string> m_cardid;
    std::optional<std::string> m_cardname;
    std::optional<std::string> m_gold_active;
    std::optional<std::string> m_gold_solid;
    // The current-gold annual yield as a percentage text.
    std::optional<std::string> m_gold_active_profit;
    std::optional<std::string> gold_all;
    // The latest gold price in yuan per gram; observers hear each new value.
    foundation::ObservableProperty<std::string> m_nowGoldPrice;
    // The one shared price label that screens place into their navigation-bar title views.
    std::shared_ptr<ui::Label> m_nowGoldPriceLabel;
    std::string coupon_id;
    std::optional<std::string> bank_card;
    std::optional<std::string> bank_name;
    std::optional<std::string> old_bank_card;
};
