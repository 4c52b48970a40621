/*
 * Builds one row of an account form from a title and a text field that the caller hands in.
 * makeField returns a field that already has the row's standard frame, and the constructor places
 * that field, or one laid out by the caller, beside the title.
 */
#include "account/FormFieldCell.h"

#include "platform/ui/DeviceProfile.h"

namespace {

constexpr double kFormFieldFontSize = 14;

} // namespace

FormFieldCell::FormFieldCell(const std::string& title, const std::shared_ptr<ui::TextField>& field)
    : ui::TableViewCell(ui::TableViewCellStyle::Default) {
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    textLabel()->setText(title);
    textLabel()->setFont(ui::Font::systemFont(kFormFieldFontSize));
    if (!field) return;
    ui::Rect frame = field->frame();
    // A field that already has a width keeps its own frame; one without gets the standard one. On
    // a screen 320 wide that is 320 - 105 = 215, so the field runs from 90 to 305.
    if (frame.width() <= 0) frame = {kFieldX, 0, fieldWidth(), kRowHeight};
    field->setFrame(frame);
    contentView()->addSubview(field);
}

std::shared_ptr<ui::TextField> FormFieldCell::makeField(const std::string& placeholder, bool secure) {
    auto field = ui::make<ui::TextField>(ui::Rect{kFieldX, 0, fieldWidth(), kRowHeight});
    field->placeholder = placeholder;
    field->font = ui::Font::systemFont(kFormFieldFontSize);
    field->clearButtonMode = ui::ClearButtonMode::WhileEditing;
    field->secureTextEntry = secure;
    return field;
}

double FormFieldCell::fieldWidth() {
    return ui::DeviceProfile::current().screenBounds().width() - kFieldWidthInset;
}
