#pragma once

#include "core/BaseViewController.h"

#include <string>
#include <string_view>

// A screen that another subsystem or helper builds (the login and gesture screens, a trade screen),
// standing in by its class name.
class StandInScreen : public BaseViewController {
public:
    explicit StandInScreen(std::string name) : m_name(std::move(name)) {}
    std::string_view className() const override { return m_name; }

private:
    std::string m_name;
};
