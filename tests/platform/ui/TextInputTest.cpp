/*
 * Text fields and text views are edited through taps, key input, pastes and input-method
 * composition, and the tests compare the resulting text and the order of the callbacks. In
 * FormScreen the delegate calls of the amount field and the notifications of both fields and the
 * keyboard go into one shared log, so their relative order can be checked. Only the amount field
 * has a delegate; the other field shows up through its notifications alone. Ranges and limits
 * count UTF-16 units, while bullets count the characters a person sees.
 */
#include "Fixtures.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

using TextInputLog = std::vector<std::string>;

// Records every delegate call of a field; optionally refuses edits that would make the text fail a rule.
class FieldLog : public TextFieldDelegate {
public:
    explicit FieldLog(std::shared_ptr<TextInputLog> log) : m_log(std::move(log)) {}
    // Left empty, every edit is let through. When set, it is given the whole text as it would be
    // after the edit, not just the replacement.
    std::function<bool(const std::string& candidate)> accepts;

    bool textFieldShouldBeginEditing(TextField&) override { return note("shouldBegin"); }
    void textFieldDidBeginEditing(TextField&) override { note("didBegin"); }
    bool textFieldShouldChangeCharacters(TextField& f, TextRange range,
                                         const std::string& replacement) override {
        note("shouldChange " + std::to_string(range.location) + "," + std::to_string(range.length) + " '" +
             replacement + "'");
        // The field still holds the old text at this point, so the candidate is built by applying
        // the edit to a copy. Typing "." into "1.2" at its end offers "1.2." to the rule.
        return !accepts || accepts(range.replace(f.text(), replacement));
    }
    bool textFieldShouldReturn(TextField&) override { return note("shouldReturn"); }
    bool textFieldShouldEndEditing(TextField&) override { return note("shouldEnd"); }
    void textFieldDidEndEditing(TextField&) override { note("didEnd"); }

private:
    // Returning true lets the callbacks above record and permit in one expression.
    bool note(const std::string& e) {
        m_log->push_back(e);
        return true;
    }
    std::shared_ptr<TextInputLog> m_log;
};

// At most one decimal point and one digit after it: an amount in tenths of a gram.
bool isTenths(const std::string& candidate) {
    auto point = candidate.find('.');
    if (point == std::string::npos) return true;
    // "12.5" has its point at index 2, so 4 - 2 - 1 = 1 digit follows and it passes; "1.25" has 2
    // and fails. A trailing point, as in "12.", has to pass or no decimal could be typed key by
    // key. Text without a point is accepted whatever it contains.
    return candidate.find('.', point + 1) == std::string::npos && candidate.size() - point - 1 <= 1;
}

struct FormScreen {
    uitest::ManualEnvironment env;
    std::shared_ptr<ViewController> screen = make<ViewController>();
    std::shared_ptr<Window> window;
    std::shared_ptr<TextInputLog> log = std::make_shared<TextInputLog>();
    std::shared_ptr<FieldLog> delegate = std::make_shared<FieldLog>(log);
    std::shared_ptr<TextField> amount = make<TextField>(Rect{20, 100, 200, 30});
    std::shared_ptr<TextField> other = make<TextField>(Rect{20, 200, 200, 30});
    // Declared last and so destroyed first, while the log and the environment used by the
    // callbacks still exist. The callbacks capture this, so a FormScreen must stay where it was
    // built and not be copied.
    std::vector<std::shared_ptr<void>> observers;

    FormScreen() {
        window = uitest::showInWindow(screen);
        screen->view()->addSubview(amount);
        screen->view()->addSubview(other);
        amount->setDelegate(delegate);
        for (const char* name : {TextField::DidBeginEditingNotification, TextField::DidChangeNotification,
                                 TextField::DidEndEditingNotification, Keyboard::WillShowNotification,
                                 Keyboard::WillHideNotification})
            observers.push_back(
                env.notifications().addObserver(name, [this, name](const foundation::Notification& n) {
                    // Keyboard notifications match neither field and are logged by name alone.
                    std::string who = n.object == amount ? " amount" : n.object == other ? " other" : "";
                    log->push_back(std::string(name) + who);
                }));
    }
    // Sends one byte at a time, so keys must be ASCII; a Chinese character would arrive in three
    // broken pieces. Each key is a separate edit that the delegate can refuse on its own.
    void typeKeys(TextField& field, const std::string& keys) {
        for (char c : keys)
            field.insertText(std::string(1, c));
    }
};

} // namespace

TEST(TextField, AUserEditProducesTheDelegateSequenceInOrder) {
    FormScreen f;
    uitest::tap(*f.window, {30, 110});
    f.typeKeys(*f.amount, "1");
    f.amount->deleteBackward();
    f.amount->pressReturn();
    f.screen->view()->endEditing(false);
    // The order is not symmetrical: when editing begins the notification precedes the delegate's
    // didBegin, but when it ends the delegate's didEnd comes first. The deletion is reported as
    // range 0,1 with an empty replacement, and the return key adds no edit.
    EXPECT_EQ(*f.log, (TextInputLog{"shouldBegin", "TextFieldTextDidBeginEditingNotification amount",
                                    "didBegin", "KeyboardWillShowNotification", "shouldChange 0,0 '1'",
                                    "TextFieldTextDidChangeNotification amount", "shouldChange 0,1 ''",
                                    "TextFieldTextDidChangeNotification amount", "shouldReturn", "shouldEnd",
                                    "didEnd", "TextFieldTextDidEndEditingNotification amount",
                                    "KeyboardWillHideNotification"}));
    EXPECT_FALSE(f.window->keyboard().isVisible());
}

TEST(TextField, TheDelegateFiltersKeystrokesAndPastes) {
    struct Case {
        const char* keys;
        bool paste;
        const char* expected;
    };
    // Typed keys are judged one by one. For "1.2.3" the second point is refused, and then the 3 as
    // well, since it would make "1.23", leaving "1.2". In "1..5" just the extra point is lost. A
    // paste is a single edit, so "1.2345" is refused as a whole and the field stays empty.
    for (Case c : {Case{"1.2.3", false, "1.2"}, Case{"1..5", false, "1.5"}, Case{"12.5.", false, "12.5"},
                   Case{"1.2345", true, ""}, Case{"123.4", true, "123.4"}}) {
        FormScreen f;
        f.delegate->accepts = isTenths;
        ASSERT_TRUE(f.amount->becomeFirstResponder());
        if (c.paste)
            f.amount->paste(c.keys);
        else
            f.typeKeys(*f.amount, c.keys);
        EXPECT_EQ(f.amount->text(), c.expected) << c.keys;
    }
}

TEST(TextField, TextSetInCodeCallsNoDelegateAndPostsNothing) {
    FormScreen f;
    f.amount->becomeFirstResponder();
    f.log->clear();
    f.delegate->accepts = isTenths;
    // Two digits after the point would fail isTenths, so the text surviving shows that the rule
    // was not consulted.
    f.amount->setText("1000.55");
    EXPECT_EQ(f.amount->text(), "1000.55");
    EXPECT_TRUE(f.log->empty());
}

TEST(TextField, EditsReplaceTheSelectionAndDeleteWholeCharacters) {
    FormScreen f;
    f.amount->becomeFirstResponder();
    f.amount->setText("黄金12");
    // Two UTF-16 units cover both Chinese characters, although they take six bytes in UTF-8.
    f.amount->setSelectedRange({0, 2});
    f.log->clear();
    f.amount->insertText("白银");
    EXPECT_EQ(f.amount->text(), "白银12");
    EXPECT_EQ(f.log->front(), "shouldChange 0,2 '白银'");
    // A caret after the second character with nothing selected. Deleting must remove that whole
    // character, three bytes, and not just the last byte.
    f.amount->setSelectedRange({2, 0});
    f.amount->deleteBackward();
    EXPECT_EQ(f.amount->text(), "白12");
}

TEST(TextField, FocusMovingBetweenFieldsShowsTheKeyboardAgainWithoutHidingIt) {
    FormScreen f;
    f.amount->becomeFirstResponder();
    f.log->clear();
    uitest::tap(*f.window, {30, 210});
    EXPECT_TRUE(f.other->isFirstResponder());
    // The first field finishes completely before the second begins. No hide notification comes
    // between them, and the second field has no delegate, so its begin calls do not appear.
    EXPECT_EQ(*f.log, (TextInputLog{"shouldEnd", "didEnd", "TextFieldTextDidEndEditingNotification amount",
                                    "TextFieldTextDidBeginEditingNotification other",
                                    "KeyboardWillShowNotification"}));
    EXPECT_TRUE(f.window->keyboard().isVisible());
}

TEST(TextField, KeyboardFramesComeFromTheDeviceAndTheAccessoryBarIsTappable) {
    FormScreen f;
    // Filled in by the observer when the keyboard is about to show.
    Rect begin, end;
    auto token = f.env.notifications().addObserver(
        Keyboard::WillShowNotification, [&](const foundation::Notification& n) {
            begin = Keyboard::frameFromUserInfo(n.userInfo, "beginFrame");
            end = Keyboard::frameFromUserInfo(n.userInfo, "endFrame");
        });
    auto bar = make<Toolbar>(Rect{0, 0, 375, 40});
    auto done = BarButtonItem::withTitle("完成", BarButtonItem::Style::Done,
                                         [&] { f.amount->resignFirstResponder(); });
    bar->setItems({BarButtonItem::flexibleSpace(), done});
    f.amount->inputAccessoryView = bar;
    f.amount->keyboardType = KeyboardType::DecimalPad;
    f.amount->becomeFirstResponder();
    double screen = DeviceProfile::current().screenSize.height;
    // The bar's 40 points count as part of the keyboard. The frame starts just below the screen
    // and ends with its lower edge on the screen's bottom.
    double height = DeviceProfile::current().keyboardHeight + 40;
    EXPECT_EQ(begin, (Rect{0, screen, 375, height}));
    EXPECT_EQ(end, (Rect{0, screen - height, 375, height}));
    EXPECT_EQ(f.window->keyboard().type(), KeyboardType::DecimalPad);
    // The button's position is read below, and the flexible space takes effect only once the bar
    // has been laid out.
    f.window->layoutIfNeeded();
    auto button = done->barView();
    EXPECT_GT(button->convertPointTo({0, 0}, nullptr).x, 300)
        << "the flexible space pushes 完成 to the right";
    uitest::tap(*f.window, button->convertPointTo({5, 5}, nullptr));
    EXPECT_FALSE(f.amount->isFirstResponder());
    EXPECT_FALSE(bar->window()) << "the bar leaves with the keyboard";
}

TEST(TextField, SecureEntryShowsBulletsAndTheClearButtonEmptiesTheField) {
    FormScreen f;
    f.amount->secureTextEntry = true;
    f.amount->clearButtonMode = ClearButtonMode::WhileEditing;
    f.amount->becomeFirstResponder();
    f.typeKeys(*f.amount, "abc1");
    EXPECT_EQ(f.amount->displayedText(), "●●●●");
    EXPECT_EQ(f.amount->text(), "abc1");
    EXPECT_TRUE(f.amount->isClearButtonShown());
    f.amount->tapClearButton();
    EXPECT_EQ(f.amount->text(), "");
    f.amount->resignFirstResponder();
    // The field must hold text here; if it were empty, a missing clear button would say nothing
    // about the editing state.
    f.amount->setText("x");
    EXPECT_FALSE(f.amount->isClearButtonShown()) << "only while editing";
}

// One bullet per character a person sees, whatever its code units.
TEST(TextField, SecureEntryShowsOneBulletPerVisibleCharacter) {
    struct Case {
        const char* text;
        std::size_t bullets;
    };
    // Two regional letters make one flag, so three of them count as a flag and a leftover. A skin
    // tone, a joined family, a combining accent and a keycap all belong to the character they
    // follow or join. The two raw bytes are the start of an unfinished three-byte sequence and
    // count as one.
    for (Case c : {Case{"abc", 3}, Case{"密码", 2}, Case{"😀😀", 2}, Case{"🇨🇳🇺🇸", 2}, Case{"🇨🇳🇺", 2},
                   Case{"👍🏽a", 2}, Case{"👨‍👩‍👧", 1}, Case{"e\u0301", 1},
                   Case{"1️⃣", 1}, Case{"\xE7\x8E", 1}, Case{"", 0}}) {
        TextField field;
        field.secureTextEntry = true;
        field.setText(c.text);
        std::string expected;
        for (std::size_t i = 0; i < c.bullets; ++i)
            expected += "●";
        EXPECT_EQ(field.displayedText(), expected) << c.text;
        EXPECT_EQ(TextRange::visibleCharacterCount(c.text), c.bullets) << c.text;
    }
}

TEST(TextField, ATapOnTheClearButtonClearsOnlyWhileItIsShown) {
    FormScreen f;
    f.amount->clearButtonMode = ClearButtonMode::WhileEditing;
    f.amount->setText("12.5");
    // Both taps use this same window point, so the difference in outcome comes from the editing
    // state and not from the position.
    Point clear = f.amount->convertPointTo(f.amount->clearButtonRect().center(), nullptr);
    uitest::tap(*f.window, clear);
    EXPECT_EQ(f.amount->text(), "12.5") << "not editing: no clear button, the tap begins editing";
    ASSERT_TRUE(f.amount->isFirstResponder());
    uitest::tap(*f.window, clear);
    EXPECT_EQ(f.amount->text(), "");
    EXPECT_TRUE(f.amount->isFirstResponder());
}

TEST(TextField, ADisabledFieldNeverEdits) {
    FormScreen f;
    f.amount->setEnabled(false);
    uitest::tap(*f.window, {30, 110});
    EXPECT_FALSE(f.amount->isFirstResponder());
    // Input sent directly is refused too, not just the tap.
    EXPECT_FALSE(f.amount->insertText("1"));
    EXPECT_TRUE(f.log->empty());
}

namespace {

// The feedback page's rules: the return key ends editing and inserts nothing; the text is cut to a
// limit of UTF-16 units unless an input method is composing in Chinese.
class FeedbackRules : public TextViewDelegate {
public:
    std::vector<std::string> calls;
    bool textViewShouldChangeText(TextView& view, TextRange, const std::string& replacement) override {
        calls.push_back("shouldChange '" + replacement + "'");
        // Focus is given up inside the callback, and returning false keeps the line break out of
        // the text.
        if (replacement == "\n") {
            view.resignFirstResponder();
            return false;
        }
        return true;
    }
    void textViewDidChange(TextView& view) override {
        calls.push_back("didChange");
        // Both conditions are needed to hold back the cut: marked text must exist and the input
        // language must be Chinese. Unfinished input is longer than the characters it becomes, so
        // cutting it would spoil text that may fit once committed.
        bool composing = view.markedTextRange() && view.textInputModePrimaryLanguage() == "zh-Hans";
        // The limit is 5 UTF-16 units. Setting the text from here posts no further change
        // notification, as the count of 3 in the test shows.
        if (!composing && TextRange::utf16Length(view.text()) > 5)
            view.setText(TextRange::prefix(view.text(), 5));
    }
};

} // namespace

TEST(TextView, ReturnEndsEditingAndCompositionIsNotCut) {
    uitest::ManualEnvironment env;
    auto screen = make<ViewController>();
    auto window = uitest::showInWindow(screen);
    auto view = make<TextView>(Rect{10, 100, 300, 100});
    auto rules = std::make_shared<FeedbackRules>();
    view->setDelegate(rules);
    screen->view()->addSubview(view);
    int notified = 0;
    auto token = env.notifications().addObserver(TextView::DidChangeNotification,
                                                 [&](const foundation::Notification& n) {
                                                     if (n.object == view) ++notified;
                                                     rules->calls.push_back("notification");
                                                 });
    uitest::tap(*window, {50, 150});
    ASSERT_TRUE(view->isFirstResponder());
    view->insertText("意见");
    // The delegate runs before the notification, so observers see text that has already been cut.
    EXPECT_EQ(rules->calls, (std::vector<std::string>{"shouldChange '意见'", "didChange", "notification"}));
    // 2 + 6 = 8 units, over the limit of 5, yet left alone. The input language is not set here, so
    // the test counts on the view reporting "zh-Hans" by default.
    view->setMarkedText("fankui");
    EXPECT_EQ(view->text(), "意见fankui") << "composing text is not cut";
    EXPECT_TRUE(view->markedTextRange());
    // The commit makes six characters and ends the composition, so didChange now cuts the text to
    // five.
    view->commitMarkedText("反馈内容");
    EXPECT_EQ(view->text(), "意见反馈内");
    EXPECT_FALSE(view->markedTextRange());
    // One each for the insertion, the marked text and the commit.
    EXPECT_EQ(notified, 3);
    view->pressReturn();
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_EQ(view->text(), "意见反馈内");
}
