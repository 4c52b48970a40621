/*
 * Builds a form of three password fields with a save button in the navigation bar, and sends the
 * change once the local checks pass. viewDidLoad creates the fields before buildForm, which places
 * them in labelled rows. A tap on save reads the fields, and modifyPasswordRequest reads them
 * again for the request body. A successful answer shows a toast and pops the screen.
 */
#include "account/ChangePwdViewController.h"

#include "account/FormFieldCell.h"
#include "account/NewPasswordCheck.h"
#include "core/MyMD5.h"
#include "core/UntitlyFile.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr const char* kModifyPasswordPath = "person/modifyPwd";
const ui::Rect kSaveHolderFrame{0, 0, 100, 40};
// Sits against the right edge of its holder: 60 + 40 equals the holder's width of 100.
const ui::Rect kSaveButtonFrame{60, 0, 40, 40};

} // namespace

void ChangePwdViewController::viewDidLoad() {
    PasswordFormViewController::viewDidLoad();
    setTitle("修改密码");
    installSaveButton();
    _prePwd = FormFieldCell::makeField("请输入旧密码", true);
    _newPwd = FormFieldCell::makeField("请输入新密码", true);
    _confirmPwd = FormFieldCell::makeField("请输入新密码", true);
    ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    buildForm({0, 0, frame.width(), frame.height()},
              {{"旧密码", _prePwd}, {"新密码", _newPwd}, {"确认新密码", _confirmPwd}});
}

void ChangePwdViewController::installSaveButton() {
    auto holder = ui::make<ui::View>(kSaveHolderFrame);
    holder->setBackgroundColor(ui::Color::clear());
    auto save = ui::make<ui::Button>(ui::ButtonType::Custom, kSaveButtonFrame);
    save->setTitle("保存");
    save->setTitleColor(tintColor());
    save->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&ChangePwdViewController::rightbtnPressed));
    holder->addSubview(save);
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(holder));
}

void ChangePwdViewController::rightbtnPressed() {
    // The first failed check stops here, before anything is sent. The confirmation is used only
    // for this check; the request carries just the old and the new password.
    if (!passes(NewPasswordCheck::firstFailure(_prePwd->text(), _newPwd->text(), _confirmPwd->text())))
        return;
    modifyPasswordRequest();
}

void ChangePwdViewController::modifyPasswordRequest() {
    // A weak pointer, so a pending request does not keep the closed screen alive. If the screen is
    // gone when the answer comes, neither the toast nor the pop happens.
    std::weak_ptr<ChangePwdViewController> weak = std::static_pointer_cast<ChangePwdViewController>(self());
    nlohmann::json body{{"oldPassword", MyMD5::md5(_prePwd->text())},
                        {"newPassword", MyMD5::md5(_newPwd->text())}};
    startRequestDatawithPath(kModifyPasswordPath, body, [weak](bool success, const nlohmann::json&) {
        auto me = weak.lock();
        if (!me || !success) return;
        UntitlyFile::showTosta("密码修改成功！", 1.0);
        if (auto navigation = me->navigationController()) navigation->popViewController(true);
    });
}
