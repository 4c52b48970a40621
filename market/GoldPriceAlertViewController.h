#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TextField.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Switch;
}

// The price alerts: the customer switches a high and a low alert on or off, types their prices (at
// most 1000, two decimals) and saves them to the gateway, which notifies the device when the price
// crosses them.
class GoldPriceAlertViewController : public BaseViewController, public ui::TextFieldDelegate {
public:
    static constexpr double kToastSeconds = 1.0;
    static constexpr double kMostPrice = 1000.0;
    // Where the view moves while a field is edited on a short screen, and where it goes back to.
    static constexpr double kRaisedViewY = -90;
    static constexpr double kViewY = 64;

    std::string_view className() const override { return "GoldPriceAlertViewController"; }

    void viewDidLoad() override;
    // The "保存" button: the checks in order, then the save.
    void rightbtnPressed();
    // A touch outside the fields puts the view back and closes the keyboard.
    void touchesBegan(const ui::Touch& touch) override;

    bool textFieldShouldBeginEditing(ui::TextField& field) override;
    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override;
    bool textFieldShouldReturn(ui::TextField& field) override;

    // The high and low price fields and the switches of the high and low alert.
    std::shared_ptr<ui::TextField> highNumLabel;
    std::shared_ptr<ui::TextField> lowNumLabel;
    std::shared_ptr<ui::Switch> switchBtn;
    std::shared_ptr<ui::Switch> switchBtn1;

private:
    void initNav();
    void addCard(double x, const std::string& caption, const std::shared_ptr<ui::TextField>& field,
                 const std::shared_ptr<ui::Switch>& toggle);
    void requestSettings();
    void showSettings(const nlohmann::json& body);
    // The body to save, or nothing when a check failed (its toast shown).
    std::optional<nlohmann::json> checkedSettings();
    void saveSettings(const nlohmann::json& body);
    void putViewBack();
};
