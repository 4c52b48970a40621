#pragma once

#include "core/BaseViewController.h"

// The holdings screen: the opener hands it the latest main-page record.
class MygoldsViewController : public BaseViewController {
public:
    std::string_view className() const override { return "MygoldsViewController"; }

    nlohmann::json m_dic;
};
