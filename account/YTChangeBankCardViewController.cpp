/*
 * Composes the card-change instructions from fixed text and the service's contact settings, then
 * shows them in a single label when the page loads.
 */
#include "account/YTChangeBankCardViewController.h"

#include "account/NoteLabel.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/DeviceProfile.h"

std::string YTChangeBankCardViewController::changeRulesText() {
    const auto& settings = *foundation::Environment::current().settings;
    const std::string& telephone = settings.serviceTelephone;
    // Adjacent literals are joined at compile time, and the first + meets a std::string, so the
    // whole chain yields one. Two literals with + directly between them at the start would not
    // compile.
    return "换卡提示:\n1.我们坚持同卡进出，来保障您的账户安全，希望您尽量将资产全部提现到原银行卡上.\n"
           "2.如果您坚持换卡请按以下提示操作.\n(1)提现使帐号资产为零后，即将全部“我的黄金”卖出提现后，"
           "拨打客服电话：" +
           telephone +
           "（工作日 9:00-18:00）我们将为您更换新的银行卡。\n(2)如果您的帐号资产未清零，我们需要更多的资料，"
           "若原卡未丢失，请拍摄手持身份证照片和原卡照片。\n若原卡丢失或注销，请拍摄手持身份证照片、手持新卡"
           "照片、原卡注销的银行证明材料。\n请确保头像及所有材料信息清晰可见。\n材料准备完毕后请发送到我们的"
           "官方邮箱" +
           settings.serviceEmail + "，然后拨打客服电话：" + telephone +
           "（工作日 9:00-18:00）我们将为您更换新的银行卡。";
}

void YTChangeBankCardViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("更换银行卡");
    double frameWidth = ui::DeviceProfile::current().applicationFrame().width();
    view()->addSubview(
        NoteLabel::make({20, 20}, frameWidth - 40, 13, ui::Color(0.12, 0.12, 0.12), changeRulesText()));
}
