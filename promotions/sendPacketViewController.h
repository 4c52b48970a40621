#pragma once

#include "core/BaseViewController.h"

namespace ui {
class Label;
}

// "发红包": the customer chooses a lucky or an ordinary red packet, or opens "我的红包". On load it
// refreshes the price and balances in the session, which the two forms check against.
class sendPacketViewController : public BaseViewController {
public:
    std::string_view className() const override { return "sendPacketViewController"; }

    void viewDidLoad() override;
    void _initSubViews();
    void rightButtonAction();
    void luckTapped();
    void commonTapped();

    std::shared_ptr<ui::View> _TopView;
    std::shared_ptr<ui::View> _BottomView;
    std::shared_ptr<ui::Label> _bottomLable;

private:
    std::shared_ptr<ui::View> card(double y, const ui::Color& colour, const std::string& title,
                                   const std::string& caption, void (sendPacketViewController::*tapped)());
    void push(const std::shared_ptr<ui::ViewController>& screen);
};
