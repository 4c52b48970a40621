#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TextField.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

class MyScrollView;

// The new-address form "新增": receiver, mobile number, ID number, postcode, province, city and street.
// "保存" checks the fields in order and adds the address; the province, city and street are sent as one
// text, joined without separators.
class NewAddressViewController : public BaseViewController, public ui::TextFieldDelegate {
public:
    static constexpr const char* kPath = "person/addAddress";
    static constexpr int kPostCodeTag = 100;

    std::string_view className() const override { return "NewAddressViewController"; }

    void viewDidLoad() override;
    void initUI();
    void touchesBegan(const ui::Touch& touch) override;
    void rightbtnPressed();
    bool textFieldShouldReturn(ui::TextField& field) override;

    std::shared_ptr<MyScrollView> scroll;
    std::shared_ptr<ui::TextField> nameTF;
    std::shared_ptr<ui::TextField> phoneTF;
    std::shared_ptr<ui::TextField> cardNumTF;
    std::shared_ptr<ui::TextField> postCodeTF;
    std::shared_ptr<ui::TextField> provinceTF;
    std::shared_ptr<ui::TextField> cityTF;
    std::shared_ptr<ui::TextField> addressTT;

private:
    std::shared_ptr<ui::TextField> addRow(double y, const std::string& placeholder,
                                          ui::KeyboardType keyboard);
    void addRegionRow(double y);
    void addHairline(double y, double height);
    // The body to send, or nothing when a check failed (its toast shown).
    std::optional<nlohmann::json> checkedBody();
};
