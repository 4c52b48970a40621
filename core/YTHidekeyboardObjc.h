#pragma once

#include <memory>

namespace ui {
class TextField;
class Toolbar;
} // namespace ui

// Gives one text field a keyboard bar (screen width x 40, black translucent) holding a flexible space
// and "完成", which makes the field give up the keyboard. It keeps the field it serves.
class YTHidekeyboardObjc : public std::enable_shared_from_this<YTHidekeyboardObjc> {
public:
    void textFieldHidekeyboard(const std::shared_ptr<ui::TextField>& field);
    std::shared_ptr<ui::Toolbar>
    createInputHelperToolBarWithTextField(const std::shared_ptr<ui::TextField>& field);
    void didClickButtonDone();

private:
    std::shared_ptr<ui::TextField> m_textField;
};
