#pragma once

#include "core/BaseViewController.h"

// The invitation page.
class YTInviteFriendsViewController : public BaseViewController {
public:
    std::string_view className() const override { return "YTInviteFriendsViewController"; }
};
