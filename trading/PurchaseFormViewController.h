#pragma once

#include "core/BaseViewController.h"
#include "trading/CouponViewControllerDelegate.h"

#include "platform/ui/TextField.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class SegmentedControl;
class View;
} // namespace ui

class TradePasswordGate;

// The base of the forms that buy gold by weight or by money: the older forms on a scroll view and the
// newer ones on a table, for current and for fixed-term gold. It holds what they all do alike: the mode
// switch under the price header, the fee-rate request, the coupon picker they open, and the
// trade-password gate in its buying form, which places the order.
class PurchaseFormViewController : public BaseViewController,
                                   public ui::TextFieldDelegate,
                                   public CouponViewControllerDelegate {
public:
    static constexpr double kToastSeconds = 1.0;

    // The mode switch changed: the form's captions and figures for the other mode.
    virtual void segAction() = 0;
    // Places the order; the gate calls it once it has passed.
    virtual void buyGoldRequest() = 0;

    // The fee rate (a fraction) of "customer/getProcedureRate"; absent until its answer arrives.
    std::optional<std::string> rate;

protected:
    // The switch "按克重买" (index 0, selected) and "按金额买" (index 1) at 20, 40 across the width less
    // 40, 30 high, in `tint`; a change calls `segAction`.
    std::shared_ptr<ui::SegmentedControl> makeModeSwitch(double width, const ui::Color& tint);
    // Whether the mode switch stands at "按金额买".
    bool modeIsMoney() const;

    // Asks for the fee rate of `rateCode`. A failed request is sent again at once while `attempts` last.
    void requestRate(const std::string& rateCode, bool withOverlay, int attempts);
    // The rate has arrived and is stored in `rate`.
    virtual void rateArrived() {}

    // The gate before the order, made once when the view loads, and its run from "下一步" (`button`
    // takes no touches while the status check is out).
    void makeGate();
    void runGate(const std::shared_ptr<ui::View>& button = nullptr);

    // Pushes the coupon picker for an order with `query` as its paramDic and this form as delegate.
    void pushCouponPicker(const nlohmann::json& query);
    // The toast of the coupon row and the current-gold switch while no purchase is typed.
    void askForPurchase() const;
    void toast(const std::string& text) const;
    // One of the form's checks before the gate: `message` as a toast when `refused`, and whether it was.
    bool refuseWhen(bool refused, const std::string& message) const;
    bool hasRate() const { return rate && !rate->empty(); }

private:
    void sendRateRequest();
    void rateAnswered(bool success, const nlohmann::json& data);

    struct RateRequest {
        std::string rateCode;
        bool withOverlay = false;
        int attemptsLeft = 0;
    };
    RateRequest m_rateRequest;
    std::shared_ptr<ui::SegmentedControl> m_modeSwitch;
    std::shared_ptr<TradePasswordGate> m_gate;
};
