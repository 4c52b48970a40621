#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class AlertView;

// What an alert tells its owner. The alert closes itself after a button's callback has run.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButton(AlertView&, int /*buttonIndex*/) {}
    virtual void alertViewDidDismiss(AlertView&, int /*buttonIndex*/) {}
};

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

// A modal alert: title and message (either may be absent), the cancel button at index 0 when given,
// the other buttons after it, an optional text field or two. Shown, it covers the key window and keeps
// itself alive until a button closes it. Several may stand at once; the last shown is in front. An
// alert with a text field stands above the keyboard while the keyboard is up, as on a phone.
class AlertView : public View {
public:
    // One alert as it was shown, for tests.
    struct Record {
        std::optional<std::string> title;
        std::optional<std::string> message;
        std::vector<std::string> buttons;
        int tag = 0;
        double shownAt = 0;
        std::optional<int> clickedButton;
    };

    AlertView(std::optional<std::string> title, std::optional<std::string> message,
              const std::shared_ptr<AlertViewDelegate>& delegate,
              std::optional<std::string> cancelButtonTitle,
              const std::vector<std::string>& otherButtonTitles);

    std::string_view className() const override { return "AlertView"; }

    const std::optional<std::string>& title() const { return m_title; }
    const std::optional<std::string>& message() const { return m_message; }
    std::shared_ptr<AlertViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<AlertViewDelegate>& delegate) { m_delegate = delegate; }

    AlertViewStyle alertViewStyle() const { return m_style; }
    void setAlertViewStyle(AlertViewStyle style);
    // The text fields of the input styles; empty beyond them.
    std::shared_ptr<TextField> textFieldAtIndex(int index) const;

    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return static_cast<int>(m_buttonTitles.size()); }
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return m_cancelIndex; }
    const std::shared_ptr<Button>& buttonAtIndex(int index) const;

    void show();
    bool isVisible() const { return m_visible; }
    // A user's tap on a button: the delegate hears of it, then the alert closes.
    void tapButton(int index);
    // Closes the alert from code (the button callback is not called).
    void dismiss(int buttonIndex, bool animated);

    // The alerts standing now, in the order they were shown (the last is in front).
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();
    static std::vector<Record> history();
    static void clearHistory();
    // Closes every standing alert without callbacks (between tests).
    static void dismissAll();

    void layoutSubviews() override;
    void touchesBegan(const Touch&) override {}
    void touchesEnded(const Touch&) override {}

private:
    void close(int buttonIndex);
    void observeKeyboard();
    // The top of the box: centred in the window, or, for an alert with a text field while the keyboard
    // is up, in the room between the status bar and the keyboard, its buttons above the keys.
    double boxTop(double boxHeight) const;

    std::optional<std::string> m_title;
    std::optional<std::string> m_message;
    std::weak_ptr<AlertViewDelegate> m_delegate;
    std::vector<std::string> m_buttonTitles;
    int m_cancelIndex = -1;
    AlertViewStyle m_style = AlertViewStyle::Default;
    std::vector<std::shared_ptr<TextField>> m_fields;
    std::vector<std::shared_ptr<Button>> m_buttons;
    std::shared_ptr<View> m_box;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Label> m_messageLabel;
    bool m_visible = false;
    std::size_t m_record = 0;
    std::shared_ptr<void> m_keyboardShowObserver;
    std::shared_ptr<void> m_keyboardHideObserver;
};

} // namespace ui
