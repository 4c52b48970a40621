#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TextField.h"

#include <memory>

// The nickname form of the older account area: one field and its rule as a hint. "保存" keeps nothing
// and sends nothing.
class NicknameViewController : public BaseViewController, public ui::TextFieldDelegate {
public:
    std::string_view className() const override { return "NicknameViewController"; }

    void viewDidLoad() override;
    // The return key closes the keyboard.
    bool textFieldShouldReturn(ui::TextField& field) override;

    std::shared_ptr<ui::TextField> nicknameField;
};
