#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

#include <memory>
#include <string>

namespace foundation {
struct Notification;
}
namespace ui {
class Label;
}

// The feedback page: a text of up to 300 characters (UTF-16 units) sent to "customer/feedBack", with a
// width counter, and the service's WeChat account and chat group below. The opener sets the title.
class SpitViewController : public BaseViewController,
                           public ui::TextViewDelegate,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
public:
    static constexpr std::size_t kMaxLength = 300;

    std::string_view className() const override { return "SpitViewController"; }

    void viewDidLoad() override;

    // The "提交" button.
    void submit();

    // Text view: the return key ends editing; every change refreshes the placeholder and the counter
    // and holds the text to its limit.
    bool textViewShouldChangeText(ui::TextView& textView, ui::TextRange range,
                                  const std::string& replacement) override;
    void textViewDidChange(ui::TextView& textView) override;
    // The text view's change notification: a change of the feedback text.
    void textViewChangeNotified(const foundation::Notification& note);
    void textFiledEditChanged();
    // The counter's width: a character below U+0080 counts one half, any other one, rounded up.
    static int unicodeLengthOfString(const std::string& text);

    // A touch outside the text ends editing.
    void touchesBegan(const ui::Touch& touch) override;

    // The contact rows.
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& table, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TextView> _feedBackText;
    std::shared_ptr<ui::Label> _placeHolderText;
    std::shared_ptr<ui::Label> _charConut;
    std::shared_ptr<ui::TableView> _tableView;

private:
    void buildTextArea(double width);
    void buildSubmitButton(double width);
    void buildContactTable(double width);
    void showPlaceholder();
    // Cuts the text to its limit with one alert when it is longer than `atLeast` - 1 units and no
    // input method is composing.
    void holdToLimit(std::size_t atLeast);
    void refreshCounter(int width);
    void submitFeedback(const std::string& text);
    void feedbackAnswered(bool success);

    // The text was cut during the change being handled: the counter keeps "300/300" for it.
    bool m_cutInThisChange = false;
};
