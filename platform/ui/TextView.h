#pragma once

#include "platform/ui/EditableText.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

class TextView;

// What a text view asks and tells its owner while the user edits it.
class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    // Asked for every keystroke (the return key's "\n" included), paste, deletion and composition.
    virtual bool textViewShouldChangeText(TextView&, TextRange /*range*/,
                                          const std::string& /*replacement*/) {
        return true;
    }
    virtual void textViewDidChange(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
};

// A scrolling, many-line text input. Edits go through the delegate; an accepted edit is followed by
// textViewDidChange and then the change notification with the view as object. While an input method
// composes, the composed text is part of the text and marked.
class TextView : public ScrollView {
public:
    static constexpr const char* DidBeginEditingNotification = "TextViewTextDidBeginEditingNotification";
    static constexpr const char* DidChangeNotification = "TextViewTextDidChangeNotification";
    static constexpr const char* DidEndEditingNotification = "TextViewTextDidEndEditingNotification";

    explicit TextView(const Rect& frame = {});

    std::string_view className() const override { return "TextView"; }

    const std::string& text() const { return m_editable.text(); }
    void setText(std::string text);
    // Attributed text: the plain text with fonts and colours; a user's edit keeps only the text.
    AttributedString attributedText() const;
    void setAttributedText(const AttributedString& text);
    Font font = Font::systemFont(12);
    Color textColor = Color::black();
    TextAlignment textAlignment = TextAlignment::Left;
    bool editable = true;
    bool selectable = true;
    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    std::shared_ptr<View> inputAccessoryView;

    std::shared_ptr<TextViewDelegate> textDelegate() const { return m_delegate.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(const std::shared_ptr<TextViewDelegate>& delegate);

    bool isEditing() const { return m_editing; }
    TextRange selectedRange() const { return m_editable.selectedRange(); }
    void setSelectedRange(TextRange range) { m_editable.setSelectedRange(range); }
    const std::optional<TextRange>& markedTextRange() const { return m_editable.markedRange(); }
    // The language of the keyboard's input mode while editing.
    std::string textInputModePrimaryLanguage() const;

    bool insertText(const std::string& text);
    bool deleteBackward();
    bool paste(const std::string& text) { return insertText(text); }
    bool replace(TextRange range, const std::string& text);
    // The return key types a line break.
    bool pressReturn() { return insertText("\n"); }
    bool setMarkedText(const std::string& text);
    // Ends a composition with its final text (which replaces the marked text).
    bool commitMarkedText(const std::string& text);

    bool canBecomeFirstResponder() const override { return editable && isUserInteractionEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void forceResignFirstResponder() override;

    void touchesEnded(const Touch& touch) override;

private:
    bool propose(TextRange range, const std::string& replacement, bool marking);
    void endEditing(bool askDelegate);

    EditableText m_editable;
    std::optional<AttributedString> m_attributed;
    std::weak_ptr<TextViewDelegate> m_delegate;
    bool m_editing = false;
};

} // namespace ui
