/*
 * Keeps a form's edited input visible by reacting to the keyboard's will-show and will-hide
 * notifications. Joining a window registers the observers; showing adds the covered height to the
 * bottom inset and then scrolls, while hiding takes that same amount away. The inset contributed
 * by the keyboard is remembered separately, so the owner's own bottom inset survives.
 */
#include "platform/ui/KeyboardAvoidingScrollView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {

constexpr double kGapAboveKeyboard = 10;

} // namespace

KeyboardAvoidingScrollView::KeyboardAvoidingScrollView(const Rect& frame) : ScrollView(frame) {}

void KeyboardAvoidingScrollView::didMoveToWindow() {
    ScrollView::didMoveToWindow();
    // Registers once: moving to another window keeps the existing observers.
    if (!window() || m_showObserver) return;
    auto center = foundation::Environment::current().notificationCenter;
    if (!center) return;
    // A weak pointer keeps the observers from holding the view alive.
    std::weak_ptr<KeyboardAvoidingScrollView> weak =
        std::static_pointer_cast<KeyboardAvoidingScrollView>(self());
    m_showObserver =
        center->addObserver(Keyboard::WillShowNotification, [weak](const foundation::Notification& note) {
            if (auto scroll = weak.lock())
                scroll->keyboardWillShow(Keyboard::frameFromUserInfo(note.userInfo, "endFrame"));
        });
    m_hideObserver =
        center->addObserver(Keyboard::WillHideNotification, [weak](const foundation::Notification&) {
            if (auto scroll = weak.lock()) scroll->keyboardWillHide();
        });
}

double KeyboardAvoidingScrollView::coveredHeight(const Rect& keyboardFrame) const {
    if (!window()) return 0;
    const Rect mine = convertRectTo(bounds(), nullptr);
    // A view ending at 568 under a keyboard starting at 352 is covered by 216; one ending above
    // the keyboard gives 0.
    return std::max(0.0, mine.maxY() - keyboardFrame.origin.y);
}

void KeyboardAvoidingScrollView::keyboardWillShow(const Rect& keyboardFrame) {
    m_keyboardFrame = keyboardFrame;
    EdgeInsets insets = contentInset();
    // Adds only the change, because show can repeat without a hide: going from 216 to 260 adds 44.
    insets.bottom += coveredHeight(keyboardFrame) - m_keyboardInset;
    m_keyboardInset = coveredHeight(keyboardFrame);
    setContentInset(insets);
    adjustOffsetToIdealIfNeeded();
}

void KeyboardAvoidingScrollView::keyboardWillHide() {
    EdgeInsets insets = contentInset();
    insets.bottom -= m_keyboardInset;
    m_keyboardInset = 0;
    m_keyboardFrame = {};
    setContentInset(insets);
    // The shrunken inset may leave the old offset out of range, so it is clamped against the
    // limits read afterwards.
    setContentOffset({contentOffset().x,
                      std::clamp(contentOffset().y, minimumContentOffset().y, maximumContentOffset().y)});
}

void KeyboardAvoidingScrollView::adjustOffsetToIdealIfNeeded() {
    auto win = window();
    if (!win || m_keyboardInset <= 0) return;
    auto input = win->firstResponder();
    if (!input || !input->isDescendantOf(this)) return;
    const Rect field = input->convertRectTo(input->bounds(), this);
    const double visibleHeight = bounds().height() - m_keyboardInset;
    const double top = contentOffset().y;
    double wanted = top;
    // With 352 points visible and the offset at 0, a field ending at 400 needs 400 + 10 - 352 =
    // 58.
    if (field.maxY() + kGapAboveKeyboard > top + visibleHeight)
        wanted = field.maxY() + kGapAboveKeyboard - visibleHeight;
    // Runs second so that the field's top wins when the field is taller than the visible part.
    if (field.origin.y < wanted) wanted = field.origin.y;
    wanted = std::clamp(wanted, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, wanted}, false);
}

// A touch that no input took ends the editing in the form.
void KeyboardAvoidingScrollView::touchesEnded(const Touch& touch) {
    ScrollView::touchesEnded(touch);
    endEditing(true);
}

} // namespace ui
