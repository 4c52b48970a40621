/*
 * Assembles a form screen from fields its subclass supplies and moves a bar along with the
 * keyboard. viewDidLoad asks for the fields, wraps them in rows, builds a table just tall enough
 * for them and registers for the keyboard notifications. Those notifications end in
 * moveKeyboardBar, which slides the bar; the bar's button ends editing.
 */
#include "account/OlderFormViewController.h"

#include "account/OlderFormLook.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"

void OlderFormViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(OlderFormLook::backgroundColor());
    const double width = view()->bounds().width();

    // A subclass may fill _imageNames inside formFields, so the call must come before the icons
    // are read below. A row beyond the end of that list gets an empty icon name.
    const auto fields = formFields();
    for (std::size_t row = 0; row < fields.size(); ++row) {
        const std::string icon = row < _imageNames.size() ? _imageNames[row] : std::string();
        m_rows.push_back(OlderFormLook::makeRow(icon, fields[row], width, rowHeight()));
    }
    // Four rows of 71 give a height of 284, so nothing is left to scroll and scrolling is off.
    _tableView = ui::make<ui::TableView>(
        ui::Rect{0, tableTop(), width, rowHeight() * static_cast<double>(fields.size())});
    _tableView->setBackgroundColor(ui::Color::clear());
    _tableView->separatorStyle = ui::TableViewSeparatorStyle::None;
    _tableView->scrollEnabled = false;
    auto me = std::static_pointer_cast<OlderFormViewController>(self());
    _tableView->setDataSource(me);
    _tableView->setDelegate(me);
    view()->addSubview(_tableView);

    _headerView = OlderFormLook::makeKeyboardBar(width, view()->bounds().height(), _finishButton);
    _finishButton->addTarget(ui::ControlEvent::TouchUpInside,
                             bindAction(&OlderFormViewController::finishButtonAction));
    view()->addSubview(_headerView);

    auto center = foundation::Environment::current().notificationCenter;
    m_keyboardShowObserver = center->addObserver(ui::Keyboard::WillShowNotification,
                                                 bindBlock(&OlderFormViewController::keyboardShowNotif));
    m_keyboardHideObserver = center->addObserver(ui::Keyboard::WillHideNotification,
                                                 bindBlock(&OlderFormViewController::keyboardHideNotif));
}

double OlderFormViewController::rowHeight() const {
    return OlderFormLook::kRowHeight;
}

int OlderFormViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(m_rows.size());
}

std::shared_ptr<ui::TableViewCell> OlderFormViewController::cellForRow(ui::TableView&,
                                                                       const ui::IndexPath& indexPath) {
    // Rows are built once and handed out again, so a field keeps its text when the table asks
    // twice. at() throws for a row outside the list.
    return m_rows.at(static_cast<std::size_t>(indexPath.row));
}

double OlderFormViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return rowHeight();
}

void OlderFormViewController::keyboardShowNotif(const foundation::Notification& notification) {
    const ui::Rect keyboard = ui::Keyboard::frameFromUserInfo(notification.userInfo, "endFrame");
    // The bar sits in the view, so the keyboard's top is converted to the view's coordinates
    // first. A top of 352 puts the 40-point bar at 312.
    const ui::Point top = view()->convertPointFrom({0, keyboard.y()}, nullptr);
    moveKeyboardBar(top.y - OlderFormLook::kKeyboardBarHeight);
}

void OlderFormViewController::keyboardHideNotif(const foundation::Notification&) {
    moveKeyboardBar(view()->bounds().height());
}

void OlderFormViewController::moveKeyboardBar(double top) {
    // The block holds the bar itself and not the screen.
    auto bar = _headerView;
    view()->bringSubviewToFront(bar); // above the form's buttons while it shows
    ui::Animation::animate(OlderFormLook::kKeyboardBarDuration, [bar, top] {
        ui::Rect frame = bar->frame();
        bar->setFrame({frame.x(), top, frame.width(), frame.height()});
    });
}

void OlderFormViewController::finishButtonAction() {
    view()->endEditing(true);
}
