#pragma once

#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <string>

// A row of the account forms: its title on the left in the system font of 14 points and the screen's
// own text field at x = 90, as high as the row, with a clear button while editing. The field belongs
// to the screen, which reads it; the cell only places it.
class FormFieldCell : public ui::TableViewCell {
public:
    static constexpr double kRowHeight = 45;
    static constexpr double kFieldX = 90;
    // The field's width is the screen's less this.
    static constexpr double kFieldWidthInset = 105;

    FormFieldCell(const std::string& title, const std::shared_ptr<ui::TextField>& field);

    std::string_view className() const override { return "FormFieldCell"; }

    // A field of the forms: font 14, clear button while editing, the given placeholder.
    static std::shared_ptr<ui::TextField> makeField(const std::string& placeholder, bool secure);
    // The full width of a field on this screen.
    static double fieldWidth();
};
