#pragma once

#include "core/BaseViewController.h"

#include <memory>

namespace ui {
class Label;
}

// The older "我的黄金" summary, which no screen opens: the total, current, fixed-term gold and the total
// profit of a main-page record, each cut (not rounded) to four decimals and followed by "克", and
// buttons to the records, the profit list and the fixed-term holdings.
class MyGoldViewController : public BaseViewController {
public:
    std::string_view className() const override { return "MyGoldViewController"; }

    void viewDidLoad() override;
    void CurrentGoldPressed();
    void TotalRevenuePressed();
    void RegularGoldPressed();

    // "gold_all" cut to four decimals with "克"; "0克" for a value that is missing or not a number.
    static std::string figureText(const nlohmann::json& record, const char* key);

    nlohmann::json m_dic;
    std::shared_ptr<ui::Label> m_totalLabel;
    std::shared_ptr<ui::Label> currentLabel;
    std::shared_ptr<ui::Label> m_regularLabel;
    std::shared_ptr<ui::Label> m_revemueLabel;

private:
    std::shared_ptr<ui::Label> addFigure(double y, const std::string& caption, const char* key);
    void addButton(double x, double y, double width, const std::string& title,
                   void (MyGoldViewController::*action)());
};
