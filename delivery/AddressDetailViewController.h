#pragma once

#include "core/BaseViewController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace ui {
class BarButtonItem;
class Button;
class TextField;
class TextView;
} // namespace ui

// One address "地址详情": shown read-only; "修改" makes the name, phone, postcode and address editable
// and becomes "保存", which checks and saves them (the postcode too); "删除地址" deletes the address after
// a confirmation.
class AddressDetailViewController : public BaseViewController {
public:
    static constexpr const char* kModifyPath = "person/modifyAddress";
    static constexpr const char* kDeletePath = "person/delAddress";
    static constexpr int kViewTag = 1000;
    static constexpr int kEditTag = 1001;

    std::string_view className() const override { return "AddressDetailViewController"; }

    void viewDidLoad() override;
    void initUI();
    void rightbtnPressed();
    void deleteAddress();
    void alertView(ui::AlertView& alert, int buttonIndex) override;
    void touchesBegan(const ui::Touch& touch) override;

    // The address entry to show, set by the list.
    nlohmann::json detailDic = nlohmann::json::object();

    std::shared_ptr<ui::BarButtonItem> rightbtn; // its tag carries the screen's state
    std::shared_ptr<ui::TextField> nameTF;
    std::shared_ptr<ui::TextField> phoneTF;
    std::shared_ptr<ui::TextField> postCodeTF;
    std::shared_ptr<ui::TextView> addressTV;
    std::shared_ptr<ui::Button> deleteBtn;

private:
    std::shared_ptr<AddressDetailViewController> me();
    std::shared_ptr<ui::TextField> addFieldRow(double y, const std::string& caption, const std::string& key);
    void startEditing();
    std::optional<nlohmann::json> checkedBody();
    void save(const nlohmann::json& body);
    void deleteConfirmed();
    nlohmann::json addressId() const;
    std::shared_ptr<ui::AlertView> m_deleteAlert;
};
