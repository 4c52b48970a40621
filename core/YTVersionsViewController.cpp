/*
 * Lays out an apology image, a message and a download button, each centred across the view by
 * halving the width left over: on a view 320 wide the 168-wide button starts at 76. The positions
 * are computed once, from the view's width at load time.
 */
#include "core/YTVersionsViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

void YTVersionsViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    auto view = this->view();
    view->setBackgroundColor(ui::Color::whiteColor());
    double width = view->bounds().width();

    auto sorry = ui::make<ui::ImageView>(ui::Rect{(width - 225) / 2, 100, 225, 84});
    sorry->setImage(ui::Image::named("yt_sorry"));
    view->addSubview(sorry);

    auto label = ui::make<ui::Label>(ui::Rect{(width - 300) / 2, 200, 300, 50});
    label->setText("当前版本不可用,请下载最新版本!");
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::systemFont(18));
    label->setTextColor(ui::Color(0.84, 0.53, 0));
    view->addSubview(label);

    auto download = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{(width - 168) / 2, 300, 168, 42});
    download->setImage(ui::Image::named("yt_xiazai"));
    // The store address is read at each tap, so the settings of that moment count, not those at
    // load time.
    download->addTarget(ui::ControlEvent::TouchUpInside, [] {
        ui::Application::shared().openURL(foundation::Environment::current().settings->versionsPageStoreURL);
    });
    view->addSubview(download);
}
