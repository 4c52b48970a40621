/*
 * Builds a static page from the shared user record: the card view and its two labels are filled
 * once, during loading, so a later change of the record does not reach a page already on display.
 * The sole way onward is the bar button, which pushes the card-change page.
 */
#include "account/YTBankCardViewController.h"

#include "account/NoteLabel.h"
#include "account/OrangeBarButton.h"
#include "account/YTChangeBankCardViewController.h"
#include "core/UserInfo.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr const char* kSafetyNote =
    "安全提示:\nQuorvel只支持绑定一张银行卡，即使手机丢失，账号被盗，资金也只能回到您"
    "自己的银行卡中，同卡进出更安全.";

std::shared_ptr<ui::Label> whiteCardLabel(const ui::Rect& frame, double fontSize, const std::string& text) {
    auto label = ui::make<ui::Label>(frame);
    label->setTextColor(ui::Color::whiteColor());
    label->setBackgroundColor(ui::Color::clear());
    label->setFont(ui::Font::systemFont(fontSize));
    label->setText(text);
    return label;
}

} // namespace

void YTBankCardViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("银行卡");
    navigationItem().setRightBarButtonItem(
        OrangeBarButton::make("更换此卡", bindAction(&YTBankCardViewController::rightbtnPressed)));

    double frameWidth = ui::DeviceProfile::current().applicationFrame().width();
    buildCard(frameWidth);
    // The note starts at 110, ten below the card, which ends at 20 + 80 = 100.
    view()->addSubview(NoteLabel::make({20, 110}, frameWidth - 80, 12, ui::Color::lightGray(), kSafetyNote));
}

void YTBankCardViewController::buildCard(double frameWidth) {
    const UserInfo& info = UserInfo::shared();
    auto card = ui::make<ui::View>(ui::Rect{20, 20, frameWidth - 40, 80});
    card->setBackgroundColor(ui::Color(0.78, 0.34, 0.35));
    card->layer().cornerRadius = 5;
    // The labels use the card's coordinates, not the page's. With a frame width of 320 the card is
    // 280 wide and each label 240, leaving 20 on both sides. A missing bank name gives an empty
    // label, and a missing card number leaves "尾号" alone.
    m_bankName = whiteCardLabel({20, 10, frameWidth - 80, 30}, 16, info.bank_name.value_or(""));
    // The card as the gateway gives it (its last four digits), with no cutting of the page's own.
    m_cardNumber = whiteCardLabel({20, 40, frameWidth - 80, 30}, 13, "尾号" + info.bank_card.value_or(""));
    card->addSubview(m_bankName);
    card->addSubview(m_cardNumber);
    view()->addSubview(card);
}

void YTBankCardViewController::rightbtnPressed() {
    // Outside a navigation controller there is nothing to push onto, and the tap does nothing.
    if (auto navigation = navigationController())
        navigation->pushViewController(ui::make<YTChangeBankCardViewController>(), true);
}
