/*
 * Runs a text field's editing session and routes the user's edits. Becoming first responder opens
 * the session and endEditing closes it. In between, typing, deletion, replacement and composition
 * meet in propose, which asks the delegate before touching m_editable and then tells the control's
 * targets and the notification center. Return and the clear button have paths of their own.
 */
#include "platform/ui/TextField.h"

#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"

namespace ui {

namespace {

void textFieldPostAbout(const char* name, const std::shared_ptr<View>& object) {
    if (auto center = foundation::Environment::current().notificationCenter) center->post(name, object);
}

} // namespace

TextField::TextField(const Rect& frame) : Control(frame) {}

void TextField::setText(std::string text) {
    m_editable.setText(std::move(text));
}

std::string TextField::displayedText() const {
    if (!secureTextEntry) return text();
    // One bullet per character a person sees, however many code units it takes.
    std::string bullets;
    for (std::size_t i = TextRange::visibleCharacterCount(text()); i > 0; --i)
        bullets += "●";
    return bullets;
}

bool TextField::isClearButtonShown() const {
    if (text().empty()) return false;
    switch (clearButtonMode) {
    case ClearButtonMode::WhileEditing:
        return m_editing;
    case ClearButtonMode::UnlessEditing:
        return !m_editing;
    case ClearButtonMode::Always:
        return true;
    default:
        return false;
    }
}

bool TextField::propose(TextRange range, const std::string& replacement, bool marking) {
    if (!m_editing) return false;
    // Holds a strong reference so that the field outlives a delegate or action handler that drops
    // its other owners; the notification also needs it as its object.
    std::shared_ptr<View> keep = self();
    if (auto d = delegate(); d && !d->textFieldShouldChangeCharacters(*this, range, replacement))
        return false;
    m_editable.apply(range, replacement, marking);
    sendActions(ControlEvent::EditingChanged);
    textFieldPostAbout(DidChangeNotification, keep);
    return true;
}

bool TextField::insertText(const std::string& text) {
    return propose(m_editable.rangeForInsertion(), text, false);
}

bool TextField::deleteBackward() {
    TextRange range = m_editable.rangeForDeletion();
    // With nothing to delete, the delegate is not asked and no change is announced.
    if (range.length == 0) return false;
    return propose(range, "", false);
}

bool TextField::replace(TextRange range, const std::string& text) {
    return propose(range, text, false);
}

bool TextField::setMarkedText(const std::string& text) {
    // Differs from insertText only in the marking flag, so the delegate is asked about each
    // composition step too.
    return propose(m_editable.rangeForInsertion(), text, true);
}

void TextField::pressReturn() {
    if (!m_editing) return;
    std::shared_ptr<View> keep = self();
    if (auto d = delegate()) d->textFieldShouldReturn(*this);
    sendActions(ControlEvent::EditingDidEndOnExit);
}

// Changes the text directly because propose refuses edits outside a session, while the button can
// also show then (UnlessEditing, Always). The delegate gets the question about clearing, not the
// one about changing characters.
void TextField::tapClearButton() {
    if (!isClearButtonShown()) return;
    std::shared_ptr<View> keep = self();
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return;
    m_editable.setText("");
    sendActions(ControlEvent::EditingChanged);
    textFieldPostAbout(DidChangeNotification, keep);
}

bool TextField::canBecomeFirstResponder() const {
    return isEnabled() && isUserInteractionEnabled();
}

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    auto w = window();
    if (!w || !canBecomeFirstResponder()) return false;
    std::shared_ptr<View> keep = self();
    // The delegate is asked before the current first responder has to give way, so a refusal here
    // leaves that one in place.
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    if (!w->handOverFirstResponder()) return false;
    w->setFirstResponder(keep);
    // Set before the callbacks, so that a handler that inserts text at the start of editing gets
    // past the check in propose.
    m_editing = true;
    textFieldPostAbout(DidBeginEditingNotification, keep);
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    sendActions(ControlEvent::EditingDidBegin);
    w->keyboard().show(keyboardType, inputAccessoryView);
    return true;
}

void TextField::endEditing(bool askDelegate) {
    auto w = window();
    std::shared_ptr<View> keep = self();
    // A refusal returns before any state changes, which leaves m_editing true;
    // resignFirstResponder reads that flag to learn the outcome.
    if (askDelegate)
        if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return;
    if (w && w->firstResponder() == keep) w->setFirstResponder(nullptr);
    m_editing = false;
    m_editable.unmark();
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    sendActions(ControlEvent::EditingDidEnd);
    textFieldPostAbout(DidEndEditingNotification, keep);
    // During a handover the keyboard stays up, so moving from one text field to another does not
    // hide it only to show it again.
    if (w && !w->isHandingOverFirstResponder()) w->keyboard().hide();
}

bool TextField::resignFirstResponder() {
    if (!m_editing) return View::resignFirstResponder();
    endEditing(true);
    return !m_editing;
}

void TextField::forceResignFirstResponder() {
    if (!m_editing) return View::forceResignFirstResponder();
    if (auto d = delegate()) d->textFieldShouldEndEditing(*this); // asked, but the answer cannot keep it
    endEditing(false);
}

Rect TextField::clearButtonRect() const {
    return {bounds().width() - kClearButtonWidth, 0, kClearButtonWidth, bounds().height()};
}

void TextField::didTapInside(const Touch& touch) {
    if (isClearButtonShown() && clearButtonRect().contains(touch.locationIn(this))) {
        tapClearButton();
        // A tap on the button of a field not being edited clears the text and then also starts
        // editing.
        if (!m_editing) becomeFirstResponder();
        return;
    }
    if (!m_editing) becomeFirstResponder();
}

} // namespace ui
