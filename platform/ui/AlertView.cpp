/*
 * Builds, shows and closes modal alerts, and keeps two process-wide lists: the alerts now
 * standing, which it owns, and a record of each one shown. show() enters the alert in both lists,
 * adds it to the key window and focuses its first text field. A tap goes through tapButton(),
 * which notes the click and tells the delegate before close() takes the alert down; dismiss() goes
 * straight to close(). Layout stacks the contents to find the box height, then boxTop() places the
 * box with regard to the keyboard.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>

namespace ui {

namespace {

constexpr double kBoxWidth = 270;
constexpr double kButtonHeight = 44;
constexpr double kFieldHeight = 30;
// Room left between an alert's buttons and the keyboard's top.
constexpr double kAlertGapAboveKeyboard = 8;

// These strong references keep a shown alert alive after its creator has let go of it.
std::vector<std::shared_ptr<AlertView>>& standing() {
    static std::vector<std::shared_ptr<AlertView>> alerts;
    return alerts;
}

std::vector<AlertView::Record>& records() {
    static std::vector<AlertView::Record> list;
    return list;
}

} // namespace

AlertView::AlertView(std::optional<std::string> title, std::optional<std::string> message,
                     const std::shared_ptr<AlertViewDelegate>& delegate,
                     std::optional<std::string> cancelButtonTitle,
                     const std::vector<std::string>& otherButtonTitles)
    : View(DeviceProfile::current().screenBounds()), m_title(std::move(title)), m_message(std::move(message)),
      m_delegate(delegate) {
    setBackgroundColor(Color::black().withAlpha(0.4));
    m_box = make<View>(Rect{0, 0, kBoxWidth, 0});
    m_box->setBackgroundColor(Color::white(0.97));
    m_box->layer().cornerRadius = 7;
    addSubview(m_box);
    m_titleLabel = make<Label>();
    m_titleLabel->setFont(Font::boldSystemFont(17));
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setText(m_title.value_or(""));
    m_box->addSubview(m_titleLabel);
    m_messageLabel = make<Label>();
    m_messageLabel->setFont(Font::systemFont(13));
    m_messageLabel->setTextAlignment(TextAlignment::Center);
    m_messageLabel->setNumberOfLines(0);
    m_messageLabel->setText(m_message.value_or(""));
    m_box->addSubview(m_messageLabel);
    if (cancelButtonTitle) {
        // Set before the button is added, because addButtonWithTitle() compares the new index with
        // it to choose the bold font. Without a cancel title it stays -1 and no button is bold.
        m_cancelIndex = 0;
        addButtonWithTitle(*cancelButtonTitle);
    }
    for (auto& other : otherButtonTitles)
        addButtonWithTitle(other);
}

int AlertView::addButtonWithTitle(const std::string& title) {
    int index = static_cast<int>(m_buttonTitles.size());
    m_buttonTitles.push_back(title);
    auto button = make<Button>(ButtonType::System);
    button->setTitle(title);
    button->titleLabel()->setFont(index == m_cancelIndex ? Font::boldSystemFont(17) : Font::systemFont(17));
    // The index is fixed when the button is added and matches its place in both m_buttonTitles and
    // m_buttons, which grow together.
    button->addTarget(ControlEvent::TouchUpInside, [this, index] { tapButton(index); });
    m_buttons.push_back(button);
    m_box->addSubview(button);
    setNeedsLayout();
    return index;
}

std::string AlertView::buttonTitleAtIndex(int index) const {
    return index >= 0 && index < numberOfButtons() ? m_buttonTitles[static_cast<std::size_t>(index)]
                                                   : std::string();
}

const std::shared_ptr<Button>& AlertView::buttonAtIndex(int index) const {
    static const std::shared_ptr<Button> none;
    return index >= 0 && index < numberOfButtons() ? m_buttons[static_cast<std::size_t>(index)] : none;
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
    m_style = style;
    // Changing the style discards the old fields along with anything typed in them.
    for (auto& field : m_fields)
        field->removeFromSuperview();
    m_fields.clear();
    int count = style == AlertViewStyle::Default ? 0 : style == AlertViewStyle::LoginAndPasswordInput ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        auto field = make<TextField>(Rect{0, 0, kBoxWidth - 30, kFieldHeight});
        field->font = Font::systemFont(13);
        field->borderStyle = BorderStyle::Line;
        // Secure entry applies to the single field of the secure style and to the second field of
        // the login style.
        field->secureTextEntry = style == AlertViewStyle::SecureTextInput || (count == 2 && i == 1);
        m_fields.push_back(field);
        m_box->addSubview(field);
    }
    setNeedsLayout();
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(int index) const {
    return index >= 0 && index < static_cast<int>(m_fields.size()) ? m_fields[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

void AlertView::show() {
    if (m_visible) return;
    m_visible = true;
    auto keep = std::static_pointer_cast<AlertView>(self());
    standing().push_back(keep);
    // A snapshot: buttons added after show() do not appear in the record. Without a run loop
    // shownAt stays 0.
    Record record{m_title, m_message, m_buttonTitles, tag(), 0, std::nullopt};
    if (auto loop = foundation::Environment::current().runLoop) record.shownAt = loop->now();
    records().push_back(record);
    // Kept as an index, since a pointer into the vector could be left dangling when later alerts
    // make it grow.
    m_record = records().size() - 1;
    // Without a key window the alert still counts as standing and is recorded, but it is not put
    // on screen.
    if (auto window = Application::shared().keyWindow()) {
        setFrame(window->bounds());
        window->addSubview(keep);
        // Observing starts before the field takes focus, so the keyboard that this focus brings up
        // already triggers a new layout.
        if (!m_fields.empty()) observeKeyboard();
        window->layoutIfNeeded();
        if (!m_fields.empty()) m_fields.front()->becomeFirstResponder();
    }
}

// The box moves when the keyboard comes up or goes, so that the field and the buttons stay in sight.
void AlertView::observeKeyboard() {
    auto center = foundation::Environment::current().notificationCenter;
    if (!center) return;
    // Weak, so that the registered callbacks do not keep a closed alert alive.
    std::weak_ptr<View> weak = self();
    auto relayout = [weak](const foundation::Notification&) {
        if (auto alert = weak.lock()) alert->setNeedsLayout();
    };
    m_keyboardShowObserver = center->addObserver(Keyboard::WillShowNotification, relayout);
    m_keyboardHideObserver = center->addObserver(Keyboard::WillHideNotification, relayout);
}

void AlertView::close(int buttonIndex) {
    if (!m_visible) return;
    // Erasing the alert from standing() may drop its last other owner; this reference holds it
    // until the delegate has returned.
    auto keep = std::static_pointer_cast<AlertView>(self());
    // Cleared first, so that a nested close() during the steps below returns at once.
    m_visible = false;
    endEditing(true);
    m_keyboardShowObserver.reset();
    m_keyboardHideObserver.reset();
    removeFromSuperview();
    std::erase(standing(), keep);
    // By now the alert has left the window and the standing list, so the delegate sees
    // visibleAlerts() without it and may show another.
    if (auto d = delegate()) d->alertViewDidDismiss(*this, buttonIndex);
}

void AlertView::tapButton(int index) {
    if (!m_visible || index < 0 || index >= numberOfButtons()) return;
    auto keep = std::static_pointer_cast<AlertView>(self());
    // Written before the delegate is called, so a callback that reads history() finds the click
    // there.
    if (m_record < records().size()) records()[m_record].clickedButton = index;
    // If the delegate dismisses the alert in this callback, the close() below does nothing, and
    // alertViewDidDismiss has already run with the index given to dismiss().
    if (auto d = delegate()) d->alertViewClickedButton(*this, index);
    close(index);
}

void AlertView::dismiss(int buttonIndex, bool) {
    close(buttonIndex);
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() {
    return standing();
}

std::vector<AlertView::Record> AlertView::history() {
    return records();
}

void AlertView::clearHistory() {
    records().clear();
}

void AlertView::dismissAll() {
    // Working on a copy keeps the alerts alive and the loop valid while they are taken down; the
    // shared list is emptied at the end.
    auto alerts = standing();
    for (auto& alert : alerts) {
        alert->m_visible = false;
        alert->m_keyboardShowObserver.reset();
        alert->m_keyboardHideObserver.reset();
        alert->removeFromSuperview();
    }
    standing().clear();
}

// Runs a y position down the box and uses its final value as the box height. With no title, a
// message 16 high and two buttons, y goes 20, 42 after the message and its gap, 56 after the space
// above the buttons, and 100 at the bottom.
void AlertView::layoutSubviews() {
    double inner = kBoxWidth - 30;
    double y = 20;
    auto place = [&](const std::shared_ptr<Label>& label) {
        // An empty label takes neither height nor gap, so an absent title leaves no hole.
        if (label->text().empty()) {
            label->setFrame({15, y, inner, 0});
            return;
        }
        Size size = label->sizeThatFits({inner, 0});
        label->setFrame({15, y, inner, size.height});
        y += size.height + 6;
    };
    place(m_titleLabel);
    place(m_messageLabel);
    for (auto& field : m_fields) {
        field->setFrame({15, y + 4, inner, kFieldHeight});
        y += kFieldHeight + 8;
    }
    y += 14;
    std::size_t count = m_buttons.size();
    // Exactly two buttons share a row, 135 wide each; any other number is stacked at full width,
    // and none adds no height.
    if (count == 2) {
        for (std::size_t i = 0; i < 2; ++i)
            m_buttons[i]->setFrame({kBoxWidth / 2 * static_cast<double>(i), y, kBoxWidth / 2, kButtonHeight});
        y += kButtonHeight;
    } else {
        for (auto& button : m_buttons) {
            button->setFrame({0, y, kBoxWidth, kButtonHeight});
            y += kButtonHeight;
        }
    }
    // Placed last, because both the box's height and its top depend on the final y.
    m_box->setFrame({(bounds().width() - kBoxWidth) / 2, boxTop(y), kBoxWidth, y});
}

double AlertView::boxTop(double boxHeight) const {
    double centred = (bounds().height() - boxHeight) / 2;
    auto win = window();
    // The keyboard matters only to an alert with fields of its own; others stay centred even while
    // it is up.
    if (m_fields.empty() || !win || !win->keyboard().isVisible()) return centred;
    // The keyboard's frame is in window coordinates, while the box is placed in the alert's own.
    double keyboardTop = convertPointFrom({0, win->keyboard().frame().minY()}, nullptr).y;
    double statusBar = DeviceProfile::current().statusBarHeight;
    double inRoom = statusBar + (keyboardTop - statusBar - boxHeight) / 2;
    // Centres the box in the free room unless that brings its buttons too near the keys. With the
    // status bar at 20 and the keyboard at 400, a box 200 high goes to min(110, 192) = 110. One
    // 370 high goes to min(25, 22) = 22 and ends at 392, 8 above the keys. A still taller box may
    // rise over the status bar.
    return std::min(inRoom, keyboardTop - kAlertGapAboveKeyboard - boxHeight);
}

} // namespace ui
