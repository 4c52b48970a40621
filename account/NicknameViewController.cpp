/*
 * Lays out a single text field on a white band, with a hint line below it, and closes the keyboard
 * when return is pressed.
 */
#include "account/NicknameViewController.h"

#include "account/OrangeBarButton.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"

void NicknameViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("昵称");
    navigationItem().setRightBarButtonItem(OrangeBarButton::make("保存", [] {}));
    double width = ui::DeviceProfile::current().screenSize.width;

    auto band = ui::make<ui::View>(ui::Rect{0, 10, width, 40});
    band->setBackgroundColor(ui::Color::whiteColor());
    nicknameField = ui::make<ui::TextField>(ui::Rect{15, 0, width - 30, 40});
    nicknameField->placeholder = "请输入昵称";
    nicknameField->placeholderColor = ui::Color::gray();
    nicknameField->returnKeyType = ui::ReturnKeyType::Done;
    // Without the delegate, textFieldShouldReturn below would not be called and return would leave
    // the keyboard up.
    nicknameField->setDelegate(std::static_pointer_cast<NicknameViewController>(self()));
    band->addSubview(nicknameField);
    view()->addSubview(band);

    // The band ends at 10 + 40 = 50, so the hint starts 5 points under it, aligned with the
    // field's 15-point inset.
    auto hint = ui::make<ui::Label>(ui::Rect{15, 55, width - 30, 20});
    hint->setFont(ui::Font::systemFont(12));
    hint->setTextColor(ui::Color::gray());
    hint->setText("3-20个字符，可由中英文、数字、“_”、“-”组成");
    view()->addSubview(hint);
}

bool NicknameViewController::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return false;
}
