#pragma once

#include "core/BaseViewController.h"

#include <memory>
#include <string>

namespace ui {
class Label;
class View;
} // namespace ui

// "卖出黄金": one sale of current gold as a three-step timeline (the sale, the money obtained, its
// arrival on the bound card). The sell screen hands it the figures of the sale just made; the records
// hand it only the sale's `Id`, and the screen then loads the figures from the gateway.
class YTSellGoldDetailsDViewController : public BaseViewController {
public:
    static constexpr const char* kPath = "dealDetails/sellGoldDetails";

    std::string_view className() const override { return "YTSellGoldDetailsDViewController"; }

    // The result of a sale just made, as the sell screens open it: dated today on the run loop's clock,
    // status "1" (on its way), `arrival` the gateway's estimated arrival time.
    static std::shared_ptr<YTSellGoldDetailsDViewController>
    forSale(const std::string& weight, const std::string& priceGold, const std::string& proceduresFee,
            const std::string& money, const std::string& arrival);

    void viewDidLoad() override;
    void initUI();
    // Pushes the current-gold records whose back button returns to the navigation root.
    void doneBtnClick();

    std::string Id;
    std::string sellGoldTime;
    std::string weight;
    std::string priceGold;
    std::string proceduresFee;
    std::string money;
    std::string time;
    // "2": the money has arrived; any other value: still on its way.
    std::string status;
    // The detail answer's body, when the screen loaded one.
    nlohmann::json dic;

    // The three step texts, once built.
    std::shared_ptr<ui::Label> stepLabel(int step) const;

private:
    void detailArrived(const nlohmann::json& body);
    void addStep(int step, double y, const std::string& text, const ui::Color& color);

    std::shared_ptr<ui::Label> m_steps[3];
};
