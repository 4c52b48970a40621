/*
 * Drives text fields and text views as a user at the keyboard would: focus the input, send the
 * edit, then settle. Most methods tap an input that is not yet editing and give up if it still
 * does not edit; pressReturn() and commitComposition() require editing to have begun already. Each
 * edit is sent to whichever of the two input classes the view turns out to be. The result of
 * paste(), compose() and commitComposition() is the input's own verdict, whereas type() and
 * deleteBackward() report only that the keys were sent.
 */
#include "platform/testing/Driver.h"

#include "platform/testing/ViewTexts.h"

#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace harness {

// Text input, through the inputs' delegates, key by key as a keyboard sends it.

namespace {

// The characters of a UTF-8 text, one string each.
std::vector<std::string> utf8Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3, which starts "é", shifted right by 5 is 6, so two
        // bytes are taken. A stray continuation byte counts as one, so the loop moves on with any
        // input, and substr() cuts a sequence short at the end of the text.
        std::size_t n = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// False for null and for any other kind of view, so callers can use it as their type check too.
bool isEditingInput(const std::shared_ptr<ui::View>& input) {
    if (auto f = std::dynamic_pointer_cast<ui::TextField>(input)) return f->isEditing();
    if (auto t = std::dynamic_pointer_cast<ui::TextView>(input)) return t->isEditing();
    return false;
}

} // namespace

bool Driver::type(const std::shared_ptr<ui::View>& input, const std::string& text) {
    if (!input || !isInput(*input)) return false;
    if (!isEditingInput(input)) {
        // The tap's result is not used; what counts is whether the input is editing afterwards.
        tap(input);
        if (!isEditingInput(input)) return false;
    }
    for (const std::string& ch : utf8Characters(text)) {
        if (auto f = std::dynamic_pointer_cast<ui::TextField>(input))
            f->insertText(ch);
        else if (auto t = std::dynamic_pointer_cast<ui::TextView>(input))
            t->insertText(ch);
        // Work set off by one character is run before the next is sent, so a delegate that reacts
        // to each key sees them one at a time.
        runUntilIdle();
    }
    settle();
    return true;
}

bool Driver::paste(const std::shared_ptr<ui::View>& input, const std::string& text) {
    // An input that is already editing is not tapped again, as a tap could move the caret or
    // selection. The last check catches inputs that were tapped but did not begin editing.
    if (!input || (!isEditingInput(input) && !tap(input)) || !isEditingInput(input)) return false;
    bool accepted = false;
    if (auto f = std::dynamic_pointer_cast<ui::TextField>(input))
        accepted = f->paste(text);
    else if (auto t = std::dynamic_pointer_cast<ui::TextView>(input))
        accepted = t->paste(text);
    settle();
    return accepted;
}

bool Driver::deleteBackward(const std::shared_ptr<ui::View>& input, int count) {
    if (!input || (!isEditingInput(input) && !tap(input)) || !isEditingInput(input)) return false;
    // A count of zero or less deletes nothing, yet the input has been focused and the result is
    // true.
    for (int i = 0; i < count; ++i) {
        if (auto f = std::dynamic_pointer_cast<ui::TextField>(input))
            f->deleteBackward();
        else if (auto t = std::dynamic_pointer_cast<ui::TextView>(input))
            t->deleteBackward();
    }
    settle();
    return true;
}

bool Driver::pressReturn(const std::shared_ptr<ui::View>& input) {
    if (!input || !isEditingInput(input)) return false;
    if (auto f = std::dynamic_pointer_cast<ui::TextField>(input))
        f->pressReturn();
    else if (auto t = std::dynamic_pointer_cast<ui::TextView>(input))
        t->pressReturn();
    settle();
    return true;
}

bool Driver::selectRange(const std::shared_ptr<ui::View>& input, std::size_t start, std::size_t length) {
    m_lastFailure.clear();
    if (!input || !isInput(*input)) return false;
    if (!isEditingInput(input) && !tap(input)) return false;
    if (!isEditingInput(input)) {
        m_lastFailure = "the input does not begin editing";
        return false;
    }
    auto field = std::dynamic_pointer_cast<ui::TextField>(input);
    auto textView = std::dynamic_pointer_cast<ui::TextView>(input);
    // Offsets count UTF-16 units, not bytes or visible characters. "a😀" has size 3: start 1 with
    // length 2 selects the emoji, while start 2 with length 2 reaches 4 and is refused. When field
    // is null, textView is set, because isInput() admitted the view.
    std::size_t size = ui::TextRange::utf16Length(field ? field->text() : textView->text());
    if (start + length > size) {
        m_lastFailure = "the input holds " + std::to_string(size) + " characters";
        return false;
    }
    if (field)
        field->setSelectedRange({start, length});
    else
        textView->setSelectedRange({start, length});
    settle();
    return true;
}

bool Driver::compose(const std::shared_ptr<ui::View>& input, const std::string& markedText) {
    if (!input || (!isEditingInput(input) && !tap(input)) || !isEditingInput(input)) return false;
    bool accepted = false;
    if (auto f = std::dynamic_pointer_cast<ui::TextField>(input))
        accepted = f->setMarkedText(markedText);
    else if (auto t = std::dynamic_pointer_cast<ui::TextView>(input))
        accepted = t->setMarkedText(markedText);
    settle();
    return accepted;
}

bool Driver::commitComposition(const std::shared_ptr<ui::View>& input, const std::string& finalText) {
    if (!input || !isEditingInput(input)) return false;
    bool accepted = false;
    if (auto f = std::dynamic_pointer_cast<ui::TextField>(input)) {
        auto marked = f->markedTextRange();
        // The final text takes the place of the marked text; with nothing marked it goes in as
        // ordinary typing. A text view makes this choice inside commitMarkedText().
        accepted = marked ? f->replace(*marked, finalText) : f->insertText(finalText);
    } else if (auto t = std::dynamic_pointer_cast<ui::TextView>(input)) {
        accepted = t->commitMarkedText(finalText);
    }
    settle();
    return accepted;
}

void Driver::setInputLanguage(const std::string& language) {
    if (auto w = window()) w->keyboard().setInputModeLanguage(language);
}

} // namespace harness
