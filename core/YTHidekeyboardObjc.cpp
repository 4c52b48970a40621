/*
 * Builds a keyboard bar for a text field and closes the keyboard from its button. Callers should
 * go through `textFieldHidekeyboard`, because the button acts on the field stored there, not on
 * the one passed to the toolbar method.
 */
#include "core/YTHidekeyboardObjc.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/WeakBinding.h"

void YTHidekeyboardObjc::textFieldHidekeyboard(const std::shared_ptr<ui::TextField>& field) {
    m_textField = field;
    createInputHelperToolBarWithTextField(field);
}

std::shared_ptr<ui::Toolbar>
YTHidekeyboardObjc::createInputHelperToolBarWithTextField(const std::shared_ptr<ui::TextField>& field) {
    auto bar = ui::make<ui::Toolbar>(ui::Rect{0, 0, ui::DeviceProfile::current().screenSize.width, 40});
    bar->barStyle = ui::BarStyle::Black;
    bar->translucent = true;
    // The object must already be owned by a shared pointer here, or `weak_from_this().lock()`
    // gives null.
    auto done = ui::BarButtonItem::withTitle(
        "完成", ui::BarButtonItem::Style::Done,
        ui::bindAction(weak_from_this().lock(), &YTHidekeyboardObjc::didClickButtonDone));
    bar->setItems({ui::BarButtonItem::flexibleSpace(), done});
    if (field) field->inputAccessoryView = bar;
    return bar;
}

void YTHidekeyboardObjc::didClickButtonDone() {
    if (m_textField) m_textField->resignFirstResponder();
}
