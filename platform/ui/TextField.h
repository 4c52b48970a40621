#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/EditableText.h"
#include "platform/ui/Font.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

class TextField;

// What a text field asks and tells its owner while the user edits it. Every answer defaults to yes.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    // Asked for every keystroke, paste and deletion: the range replaced and what replaces it (empty
    // for a deletion). A no drops the edit.
    virtual bool textFieldShouldChangeCharacters(TextField&, TextRange /*range*/,
                                                 const std::string& /*replacement*/) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
};

enum class ClearButtonMode { Never, WhileEditing, UnlessEditing, Always };
enum class BorderStyle { None, Line, Bezel, RoundedRect };

// A one-line text input. A user's edits (typing, pasting, deleting, composing) go through the delegate
// in the platform's order and post the change notification with the field as object; text set in code
// calls no delegate and posts nothing. Tapping the field makes it the first responder, which shows
// the keyboard and the input accessory view.
class TextField : public Control {
public:
    static constexpr const char* DidBeginEditingNotification = "TextFieldTextDidBeginEditingNotification";
    static constexpr const char* DidChangeNotification = "TextFieldTextDidChangeNotification";
    static constexpr const char* DidEndEditingNotification = "TextFieldTextDidEndEditingNotification";

    explicit TextField(const Rect& frame = {});

    std::string_view className() const override { return "TextField"; }

    const std::string& text() const { return m_editable.text(); }
    void setText(std::string text);
    // What is shown: the text, as bullets when the entry is secure.
    std::string displayedText() const;
    std::optional<std::string> placeholder;
    std::optional<Color> placeholderColor;
    Font font = Font::systemFont(17);
    Color textColor = Color::black();
    TextAlignment textAlignment = TextAlignment::Left;
    bool secureTextEntry = false;
    KeyboardType keyboardType = KeyboardType::Default;
    ReturnKeyType returnKeyType = ReturnKeyType::Default;
    ClearButtonMode clearButtonMode = ClearButtonMode::Never;
    BorderStyle borderStyle = BorderStyle::None;
    std::shared_ptr<View> inputAccessoryView;
    std::shared_ptr<View> leftView;

    std::shared_ptr<TextFieldDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<TextFieldDelegate>& delegate) { m_delegate = delegate; }

    bool isEditing() const { return m_editing; }
    bool isClearButtonShown() const;
    // Where the clear button (ⓧ) sits while shown: the right end of the field, its whole height. A tap
    // there clears the field, as tapClearButton does.
    static constexpr double kClearButtonWidth = 25;
    Rect clearButtonRect() const;
    TextRange selectedRange() const { return m_editable.selectedRange(); }
    void setSelectedRange(TextRange range) { m_editable.setSelectedRange(range); }
    const std::optional<TextRange>& markedTextRange() const { return m_editable.markedRange(); }

    // The user's edits; each returns whether the delegate let it through. Only while editing.
    bool insertText(const std::string& text);
    bool deleteBackward();
    bool paste(const std::string& text) { return insertText(text); }
    bool replace(TextRange range, const std::string& text);
    // Input-method composition: marked text replaces the previous composition; unmarking keeps it.
    bool setMarkedText(const std::string& text);
    void unmarkText() { m_editable.unmark(); }
    void pressReturn();
    void tapClearButton();

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void forceResignFirstResponder() override;

protected:
    void didTapInside(const Touch& touch) override;

private:
    bool propose(TextRange range, const std::string& replacement, bool marking);
    void endEditing(bool askDelegate);

    EditableText m_editable;
    std::weak_ptr<TextFieldDelegate> m_delegate;
    bool m_editing = false;
};

} // namespace ui
