#pragma once

#include "core/BaseViewController.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace kits {
class HighlightLabel;
}
namespace ui {
class AlertView;
class AlertViewDelegate;
class Label;
class View;
} // namespace ui

// What both account tabs (the account tab and the older one) do with their sign-in and gold panels:
// ask whether today's gold is still to be taken, take it, show the reward and add it to the total
// shown, and fetch the balance summary for the total.
class DailySignIn {
public:
    // Asks whether today's reward is still to be taken, with the progress overlay or without.
    static void requestState(BaseViewController& screen, bool withHUD, RequestResultBlock result);
    // True when a state answer says the reward is still to be taken ("isSign" 2, a text or a number).
    static bool isPending(const nlohmann::json& state);
    // Shows "领黄金" flashing orange in the sign-in label, and shakes it.
    static void showPending(kits::HighlightLabel& label);
    // Takes today's reward.
    static void requestSignIn(BaseViewController& screen, RequestResultBlock result);
    // The reward of a sign-in answer ("rewardG") as text; empty when it has none.
    static std::string rewardOf(const nlohmann::json& answer);
    // Shows the reward alert; the screen keeps it to tell it apart from other alerts.
    static std::shared_ptr<ui::AlertView> showReward(const std::string& reward,
                                                     const std::shared_ptr<ui::AlertViewDelegate>& delegate);
    // Adds the reward to the total the label shows (four decimals); a sum that is no number leaves it.
    static void addReward(const std::string& reward, ui::Label& total);
    // Moves the view 10 points right and left of its place, three times.
    static void shake(ui::View& view);

    // Fetches the balance summary, applies it to the session object and shows its total gold in
    // `total` ("0.00" when it has none). The request holds the screen until it is answered.
    static void loadTotal(const std::shared_ptr<BaseViewController>& screen,
                          const std::shared_ptr<ui::Label>& total);
};
