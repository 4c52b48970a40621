/*
 * Runs the editing of a multi-line text input. User edits arrive through methods that pick or take
 * a range and hand it to propose, which works only while editing, asks the delegate, changes the
 * text and then reports the change. setText and setAttributedText write the text without going
 * through propose. Editing starts in becomeFirstResponder and stops in endEditing, which both
 * update the window's first responder, m_editing and the keyboard.
 */
#include "platform/ui/TextView.h"

#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"

namespace ui {

namespace {

void textViewPostAbout(const char* name, const std::shared_ptr<View>& object) {
    if (auto center = foundation::Environment::current().notificationCenter) center->post(name, object);
}

} // namespace

TextView::TextView(const Rect& frame) : ScrollView(frame) {}

void TextView::setText(std::string text) {
    m_attributed.reset();
    m_editable.setText(std::move(text));
}

AttributedString TextView::attributedText() const {
    // A user's edit leaves m_attributed in place, so its text is compared before it is used: after
    // setting a styled "abc" and typing "d", the text is "abcd" and a plain string is returned.
    if (m_attributed && m_attributed->text() == text()) return *m_attributed;
    return AttributedString(text());
}

void TextView::setAttributedText(const AttributedString& text) {
    m_editable.setText(text.text());
    m_attributed = text;
}

void TextView::setDelegate(const std::shared_ptr<TextViewDelegate>& delegate) {
    m_delegate = delegate;
    ScrollView::setDelegate(delegate);
}

std::string TextView::textInputModePrimaryLanguage() const {
    auto w = window();
    return w ? w->keyboard().inputModeLanguage() : std::string();
}

bool TextView::propose(TextRange range, const std::string& replacement, bool marking) {
    if (!m_editing) return false;
    // Delegate calls may release the view's last outside owner; this reference keeps it alive
    // until the notification has been posted.
    std::shared_ptr<View> keep = self();
    if (auto d = textDelegate(); d && !d->textViewShouldChangeText(*this, range, replacement)) return false;
    m_editable.apply(range, replacement, marking);
    if (auto d = textDelegate()) d->textViewDidChange(*this);
    textViewPostAbout(DidChangeNotification, keep);
    return true;
}

bool TextView::insertText(const std::string& text) {
    return propose(m_editable.rangeForInsertion(), text, false);
}

bool TextView::deleteBackward() {
    TextRange range = m_editable.rangeForDeletion();
    // With nothing to delete, the delegate is not asked.
    if (range.length == 0) return false;
    return propose(range, "", false);
}

bool TextView::replace(TextRange range, const std::string& text) {
    return propose(range, text, false);
}

bool TextView::setMarkedText(const std::string& text) {
    return propose(m_editable.rangeForInsertion(), text, true);
}

bool TextView::commitMarkedText(const std::string& text) {
    if (!m_editable.markedRange()) return insertText(text);
    return propose(*m_editable.markedRange(), text, false);
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    auto w = window();
    if (!w || !canBecomeFirstResponder()) return false;
    std::shared_ptr<View> keep = self();
    if (auto d = textDelegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
    if (!w->handOverFirstResponder()) return false;
    w->setFirstResponder(keep);
    // Set before the notification and the delegate call, so that edits made from either pass the
    // check in propose.
    m_editing = true;
    textViewPostAbout(DidBeginEditingNotification, keep);
    if (auto d = textDelegate()) d->textViewDidBeginEditing(*this);
    w->keyboard().show(keyboardType, inputAccessoryView);
    return true;
}

void TextView::endEditing(bool askDelegate) {
    auto w = window();
    std::shared_ptr<View> keep = self();
    if (askDelegate)
        if (auto d = textDelegate(); d && !d->textViewShouldEndEditing(*this)) return;
    if (w && w->firstResponder() == keep) w->setFirstResponder(nullptr);
    m_editing = false;
    m_editable.unmark();
    if (auto d = textDelegate()) d->textViewDidEndEditing(*this);
    textViewPostAbout(DidEndEditingNotification, keep);
    // During a hand-over the keyboard is left as it is, for the view taking over.
    if (w && !w->isHandingOverFirstResponder()) w->keyboard().hide();
}

bool TextView::resignFirstResponder() {
    if (!m_editing) return View::resignFirstResponder();
    endEditing(true);
    // endEditing returns early when the delegate refuses, which leaves m_editing true and makes
    // this false.
    return !m_editing;
}

void TextView::forceResignFirstResponder() {
    if (!m_editing) return View::forceResignFirstResponder();
    endEditing(false);
}

void TextView::touchesEnded(const Touch&) {
    if (!m_editing && editable) becomeFirstResponder();
}

} // namespace ui
