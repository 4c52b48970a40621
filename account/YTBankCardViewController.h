#pragma once

#include "core/BaseViewController.h"

#include <memory>

namespace ui {
class Label;
}

// The bound bank card "银行卡": the bank's name and "尾号" with the card as the main-page data gave it (the
// gateway sends its last four digits), on a red card, and a safety note. Its bar button "更换此卡" opens the
// card-change rules. It reads the card once when it loads and sends nothing.
class YTBankCardViewController : public BaseViewController {
public:
    std::string_view className() const override { return "YTBankCardViewController"; }

    void viewDidLoad() override;
    // Pushes the card-change page.
    void rightbtnPressed();

    std::shared_ptr<ui::Label> bankNameLabel() const { return m_bankName; }
    std::shared_ptr<ui::Label> cardNumberLabel() const { return m_cardNumber; }

private:
    void buildCard(double frameWidth);

    std::shared_ptr<ui::Label> m_bankName;
    std::shared_ptr<ui::Label> m_cardNumber;
};
