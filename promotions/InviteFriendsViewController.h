#pragma once

#include "core/BaseViewController.h"

#include <memory>
#include <string>

namespace ui {
class ImageView;
}

// The older invitation page: the opener sets the type ("1" gives the title "邀请好友" and "邀请历史")
// and the offer identifier sent to "person/invateFriend", whose picture and texts feed four share
// buttons.
class InviteFriendsViewController : public BaseViewController {
public:
    std::string_view className() const override { return "InviteFriendsViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getData();
    void rightbtnsPressed();
    void TapShare();
    void TapShare2();
    void TapShare3();
    void TapShare4();

    std::string m_type;
    std::string m_id;
    std::shared_ptr<ui::ImageView> m_imageview;
    std::string m_title;
    std::string m_content;
    std::string m_url;

private:
    void layout();
    void shareTo(int index);
};
