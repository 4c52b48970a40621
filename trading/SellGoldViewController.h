#pragma once

#include "core/BaseViewController.h"

// The sell screen: the opener hands it the latest main-page record.
class SellGoldViewController : public BaseViewController {
public:
    std::string_view className() const override { return "SellGoldViewController"; }

    nlohmann::json m_dic;
};
