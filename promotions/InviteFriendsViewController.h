#pragma once

#include "core/BaseViewController.h"

#include <string>

// The older invitation page: the opener sets the type ("1") and the offer identifier it sends.
class InviteFriendsViewController : public BaseViewController {
public:
    std::string_view className() const override { return "InviteFriendsViewController"; }

    std::string m_type;
    std::string m_id;
};
