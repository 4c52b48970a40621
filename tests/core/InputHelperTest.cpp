/*
 * Exercises a shared form helper that orders the input fields of a view, gives them a toolbar for
 * stepping between them, keeps the focused field above the keyboard and filters typed text. The
 * tests add fields to a visible window, hand the view to the helper and then act through focus,
 * toolbar calls or touches. The fields have to exist before the set-up call, since that is when
 * they get their accessory view. The helper is one object for the whole process, so its root view
 * is the one from the latest set-up.
 */
#include "core/InputHelper.h"
#include "core/InputHelperTapGusture.h"
#include "core/InputHelperText.h"
#include "tests/core/TestEnvironment.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

using ui::Rect;

// A form screen on a 640 x 1136 phone (application frame 548 points high) in a visible window.
class InputHelperForm : public TestEnvironment {
protected:
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> screen;

    // The phone profile has to be current before the window is made, because the window takes its
    // size from it; focus and keyboard then need the window to be key and visible.
    void SetUp() override {
        TestEnvironment::SetUp();
        ui::DeviceProfile::setCurrent(*ui::DeviceProfile::named("iphone5"));
        screen = ui::make<ui::ViewController>();
        window = ui::make<ui::Window>(ui::DeviceProfile::current().screenBounds());
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
    }
    // The y is relative to the parent, so a field inside a group lies lower in the form than its
    // own number says.
    std::shared_ptr<ui::TextField> addField(const std::shared_ptr<ui::View>& parent, double y) {
        auto field = ui::make<ui::TextField>(Rect{20, y, 200, 30});
        parent->addSubview(field);
        return field;
    }
    InputHelper& helper() { return InputHelper::sharedInputHelper(); }
    // The helper holds its root weakly: this is null once the view is gone or before any set-up.
    std::shared_ptr<ui::View> root() { return helper().currentRootView.lock(); }
    // Counts the tap recognisers that carry the helper's tag, so that others on the same view do
    // not disturb the result.
    int helperTaps() {
        int count = 0;
        for (const auto& r : root()->gestureRecognizers())
            if (auto* tap = dynamic_cast<ui::TapGestureRecognizer*>(r.get()); tap && tap->tag == 2014)
                ++count;
        return count;
    }
    // Titles in bar order; items that are no buttons and disabled buttons are left out, so the
    // result shows which steps are open to the user.
    std::vector<std::string> enabledButtons(const ui::Toolbar& bar) {
        std::vector<std::string> titles;
        for (const auto& item : bar.items())
            if (item->kind() == ui::BarButtonItem::Kind::Button && item->isEnabled())
                titles.push_back(item->title());
        return titles;
    }
};

TEST_F(InputHelperForm, PlainContentMovesIntoAScrollViewBelowEverythingElse) {
    auto view = screen->view();
    auto label = ui::make<ui::View>(Rect{0, 0, 50, 20});
    view->addSubview(label);
    auto field = addField(view, 100);
    helper().setupInputHelperForView(view, InputHelper::DismissTypeNone);

    auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(root());
    ASSERT_TRUE(scroll);
    // The first subview is drawn at the back, so the new scroll view covers nothing that is added
    // to the view directly.
    EXPECT_EQ(view->subviews().front(), scroll);
    // The moved views keep their order among each other.
    EXPECT_EQ(scroll->subviews(), (std::vector<std::shared_ptr<ui::View>>{label, field}));
    EXPECT_EQ(field->inputAccessoryView, helper().toolBar);

    // Content that already scrolls is used as it is.
    auto existing = ui::make<ui::ScrollView>(Rect{0, 0, 320, 400});
    // This time the scroll view itself is handed over, and the root must be that same object, not
    // a second scroll view around it.
    addField(existing, 10);
    view->addSubview(existing);
    helper().setupInputHelperForView(existing, InputHelper::DismissTypeNone);
    EXPECT_EQ(root(), existing);
}

TEST_F(InputHelperForm, FieldsAreOrderedByHeightAndTheLaterOfTwoAtOneHeightWins) {
    auto view = screen->view();
    // Added out of order on purpose. Measured from the top the fields lie at 300, 170, 100, 100
    // and 50; the hidden one at 50 and the earlier one at 100 must both drop out.
    auto lower = addField(view, 300);
    auto group = ui::make<ui::View>(Rect{0, 150, 320, 100});
    view->addSubview(group);
    auto nested = addField(group, 20); // 170 from the top
    auto first = addField(view, 100);
    auto sameHeight = addField(view, 100);
    auto hidden = addField(view, 50);
    hidden->setHidden(true);
    helper().setupInputHelperForView(view, InputHelper::DismissTypeNone);

    // The helper gives weak references, which have to be locked before they can be compared with
    // the fields.
    std::vector<std::shared_ptr<ui::View>> order;
    for (const auto& weak : *helper().sortedInputFields(root().get()))
        order.push_back(weak.lock());
    EXPECT_EQ(order, (std::vector<std::shared_ptr<ui::View>>{sameHeight, nested, lower}));

    // Taking the focus is what refreshes the toolbar: the first field offers no 上一项, a middle one
    // offers both directions and the last one no 下一项.
    sameHeight->becomeFirstResponder();
    EXPECT_EQ(enabledButtons(*helper().toolBar), (std::vector<std::string>{"下一项", "完成"}));
    helper().didClickButtonNext();
    EXPECT_TRUE(nested->isFirstResponder());
    EXPECT_EQ(enabledButtons(*helper().toolBar), (std::vector<std::string>{"上一项", "下一项", "完成"}));
    helper().didClickButtonNext();
    EXPECT_TRUE(lower->isFirstResponder());
    EXPECT_EQ(enabledButtons(*helper().toolBar), (std::vector<std::string>{"上一项", "完成"}));
    helper().didClickButtonNext(); // already the last
    EXPECT_TRUE(lower->isFirstResponder());
    helper().didClickButtonPrevious();
    EXPECT_TRUE(nested->isFirstResponder());
}

TEST_F(InputHelperForm, ALowFieldMovesTheContentUpByWholeStepsAndDoneMovesItBack) {
    auto view = screen->view();
    auto field = addField(view, 400);
    int doneCalls = 0;
    helper().setupInputHelperForView(view, InputHelper::DismissTypeNone, [&] { ++doneCalls; });
    field->becomeFirstResponder();
    // 400 lies below 548 - 256 - 80 = 212: (400 - 212) / 40 = 4.7, four whole steps plus one.
    EXPECT_EQ(root()->frame().y(), -200);
    // The space lost at the bottom is the keyboard plus the toolbar that sits on it.
    double keyboard = ui::DeviceProfile::current().keyboardHeight + InputHelper::kToolBarHeight;
    EXPECT_EQ(root()->frame().height(), 568 - keyboard - 40);

    helper().didClickButtonDone();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(root()->frame().y(), 0);
    // Closing undoes both changes, the shift and the reduced height.
    EXPECT_EQ(root()->frame().height(), view->bounds().height());
    EXPECT_EQ(doneCalls, 1);
}

TEST_F(InputHelperForm, TapDismissalAddsOneRecogniserWhileTheKeyboardShows) {
    auto view = screen->view();
    auto a = addField(view, 100);
    auto b = addField(view, 160);
    helper().setupInputHelperForView(view, InputHelper::DismissTypeTapGusture);
    a->becomeFirstResponder();
    // The focus moves while the keyboard is already up, which must not add a second recogniser.
    b->becomeFirstResponder();
    EXPECT_EQ(helperTaps(), 1);
    // The point is to the right of both fields, which end at x 220, so the touch lands on the
    // content and not on a field.
    window->touchBegan({300, 250}, 0);
    window->touchEnded({300, 250}, 0.05);
    EXPECT_FALSE(b->isFirstResponder());
    EXPECT_FALSE(window->keyboard().isVisible());
    // The recogniser goes away with the keyboard, so later taps on the form reach the content as
    // usual.
    EXPECT_EQ(helperTaps(), 0);
    EXPECT_EQ(root()->frame().y(), 0);
}

TEST_F(InputHelperForm, TheCleanMaskIsTheAccessoryAndATapOnItCloses) {
    auto view = screen->view();
    auto field = addField(view, 100);
    helper().setupInputHelperForView(view, InputHelper::DismissTypeCleanMaskView);
    EXPECT_EQ(field->inputAccessoryView, helper().cleanMaskView);
    EXPECT_EQ(helper().toolBarForCleanMaskView->superview(), helper().cleanMaskView);
    // The bar lies at the bottom edge of the 568 point high screen: 528 + 40 = 568.
    EXPECT_EQ(helper().toolBarForCleanMaskView->frame(), Rect(0, 528, 320, 40));
    field->becomeFirstResponder();
    // With a single field there is nothing to step to, so just 完成 is enabled.
    EXPECT_EQ(enabledButtons(*helper().toolBarForCleanMaskView), (std::vector<std::string>{"完成"}));
    helper().dismissInputHelper();
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(InputHelperForm, ValidationTypesFilterWhatIsTyped) {
    auto view = screen->view();
    auto phone = addField(view, 100);
    auto digits = addField(view, 150);
    auto account = addField(view, 200);
    auto trimmed = addField(view, 250);
    helper().setupInputHelperForView(view, InputHelper::DismissTypeNone);
    // Besides the filter this sets a matching keyboard, as the checks on keyboardType below show;
    // the account type stays on the default one.
    helper().setupValidationType(InputHelper::ValidationTypePhone, phone);
    helper().setupValidationType(InputHelper::ValidationTypeNumberInt, digits);
    helper().setupValidationType(InputHelper::ValidationTypeAlphabetAndNumber, account);
    helper().setupValidationType(InputHelper::ValidationTypeNoWhiteSpace, trimmed);
    EXPECT_EQ(phone->keyboardType, ui::KeyboardType::PhonePad);
    EXPECT_EQ(digits->keyboardType, ui::KeyboardType::NumberPad);
    EXPECT_EQ(account->keyboardType, ui::KeyboardType::Default);

    // Inserts one character at a time, as a user does, so that the filter runs after each key. It
    // splits by bytes and therefore suits ASCII input only.
    auto type = [](ui::TextField& field, const std::string& keys) {
        field.becomeFirstResponder();
        for (char c : keys)
            field.insertText(std::string(1, c));
        return field.text();
    };
    EXPECT_EQ(type(*phone, "138001380001"), "13800138000"); // a 12th digit is cut off
    phone->setText("");
    EXPECT_EQ(type(*phone, "13a"), "13"); // a letter is removed again
    // Typing goes on from the "13" left by the line above, which shows that removing the letter
    // did not upset the field.
    EXPECT_EQ(type(*phone, "2"), "132");
    // The point is dropped and the digit after it is still accepted.
    EXPECT_EQ(type(*digits, "12.5"), "125");
    // Of the signs typed here "_", "@", "." and "-" pass, and "#" does not.
    EXPECT_EQ(type(*account, "a_b@c.d-e#"), "a_b@c.d-e");
    EXPECT_EQ(type(*trimmed, " ab "), "ab");
}

TEST(InputHelperText, TrimsAndMatchesWholeTexts) {
    EXPECT_EQ(InputHelperText::trimmedString(" \n 金 条\t"), "金 条");
    EXPECT_TRUE(InputHelperText::isTextValidated("123", "^\\d*$"));
    // The pattern has no anchors, yet the "a" makes it fail: the whole text has to match, not a
    // part of it.
    EXPECT_FALSE(InputHelperText::isTextValidated("12a", "\\d*"));
    // An unclosed group is no valid pattern; the answer is false instead of an exception.
    EXPECT_FALSE(InputHelperText::isTextValidated("12", "("));
}

} // namespace
