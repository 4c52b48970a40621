#pragma once

#include "core/BaseViewController.h"

#include <memory>

// "关于我们": the application's icon, name and version, and four ways on: the help page ("常见问题"
// on the bar), a call to the customer service, the feedback page (login first) and the service
// agreement. Opened from the account tab without login.
class AboutUsViewController : public BaseViewController {
public:
    // The tags of the three buttons.
    static constexpr int kCallTag = 1000;
    static constexpr int kFeedbackTag = 1001;
    static constexpr int kAgreementTag = 1002;

    std::string_view className() const override { return "AboutUsViewController"; }

    void viewDidLoad() override;
    // Pushes the help page.
    void rightbtnPressed();
    // The three buttons, by tag.
    void btnClick(int tag);

private:
    void buildButtons(double width, double top);
    void callService();
    void openFeedback();
    void pushHidingTabBar(const std::shared_ptr<ui::ViewController>& screen);
};
