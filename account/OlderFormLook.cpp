/*
 * Makes the parts the older forms are put together from: colours, fields, table rows, buttons and
 * the keyboard bar. The functions keep no state; the views they return are finished, and the
 * caller adds them to its screen, attaches actions and keeps the pointers it needs.
 */
#include "account/OlderFormLook.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

namespace {

constexpr double kInset = 20;
constexpr double kIconSize = 22;
constexpr double kFieldHeight = 40;

} // namespace

ui::Color OlderFormLook::actionColor() {
    return {0.95, 0.5, 0.17};
}

// Compares physical pixels, not points. The answer picks the background image here and the shorter
// rows in NewRegisteViewController.
bool OlderFormLook::isSmallScreen() {
    return ui::DeviceProfile::current().hasPixelSize(640, 960);
}

ui::Color OlderFormLook::backgroundColor() {
    return ui::Color::pattern(ui::Image::named(isSmallScreen() ? "dmv_bgImage" : "dmv_bg4Image"));
}

std::shared_ptr<ui::TextField> OlderFormLook::makeField(const std::string& placeholder, bool secure) {
    auto field = ui::make<ui::TextField>();
    field->placeholder = placeholder;
    field->placeholderColor = ui::Color::white(0.6);
    field->font = ui::Font::systemFont(16);
    field->textColor = ui::Color::black();
    field->textAlignment = ui::TextAlignment::Center;
    field->keyboardType = ui::KeyboardType::NumberPad;
    field->secureTextEntry = secure;
    return field;
}

std::shared_ptr<ui::TableViewCell> OlderFormLook::makeRow(const std::string& icon,
                                                          const std::shared_ptr<ui::TextField>& field,
                                                          double width, double height) {
    auto cell = ui::make<ui::TableViewCell>();
    cell->setBackgroundColor(ui::Color::clear());
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    // Cell and content view are both cleared, or the patterned background would be hidden behind
    // the row.
    const auto& content = cell->contentView();
    content->setBackgroundColor(ui::Color::clear());

    auto image = ui::make<ui::ImageView>(ui::Rect{kInset, (height - kIconSize) / 2, kIconSize, kIconSize});
    image->setImage(ui::Image::named(icon));
    content->addSubview(image);

    // The field leaves the same 52 points (20 + 22 + 10) free on both sides, so its centred text
    // is centred on the row and not just in the space beside the icon. At a width of 320 it is 216
    // wide; in a 71-point row it starts at 15.5.
    const double fieldLeft = kInset + kIconSize + 10;
    field->setFrame({fieldLeft, (height - kFieldHeight) / 2, width - 2 * fieldLeft, kFieldHeight});
    content->addSubview(field);

    // Takes the last point of the row, y = 70 in a row of 71.
    auto line = ui::make<ui::View>(ui::Rect{kInset, height - 1, width - 2 * kInset, 1});
    line->setBackgroundColor(ui::Color::rgb(210, 210, 210));
    content->addSubview(line);
    return cell;
}

std::shared_ptr<ui::View> OlderFormLook::makeKeyboardBar(double width, double top,
                                                         std::shared_ptr<ui::Button>& finishButton) {
    auto bar = ui::make<ui::View>(ui::Rect{0, top, width, kKeyboardBarHeight});
    bar->setBackgroundColor(ui::Color(0.84, 0.83, 0.78));
    // Handed back through the reference so that the caller can attach its action; the pointer
    // passed in is overwritten.
    finishButton =
        ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{width - 60, 0, 60, kKeyboardBarHeight});
    finishButton->setTitle("确定");
    finishButton->setTitleColor(ui::Color::black());
    bar->addSubview(finishButton);
    return bar;
}

std::shared_ptr<ui::Button> OlderFormLook::makeLinkButton(const ui::Rect& frame, const std::string& title) {
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, frame);
    button->setTitle(title);
    button->setTitleColor(actionColor());
    button->titleLabel()->setFont(ui::Font::systemFont(15));
    return button;
}

std::shared_ptr<ui::Button> OlderFormLook::makeActionButton(const ui::Rect& frame, const std::string& title) {
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, frame);
    button->setTitle(title);
    button->setTitleColor(ui::Color::whiteColor());
    button->setBackgroundColor(actionColor());
    button->layer().cornerRadius = 5;
    // Keeps what is drawn in the button inside the rounded corners.
    button->setClipsToBounds(true);
    return button;
}
