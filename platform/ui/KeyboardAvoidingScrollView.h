#pragma once

#include "platform/ui/ScrollView.h"

#include <memory>

namespace ui {

// A scroll view for forms: while the keyboard is up it insets its bottom by the part of the keyboard
// that covers it and scrolls the input being edited into the view above the keyboard; a touch on its
// empty area ends editing.
class KeyboardAvoidingScrollView : public ScrollView {
public:
    explicit KeyboardAvoidingScrollView(const Rect& frame = {});

    std::string_view className() const override { return "KeyboardAvoidingScrollView"; }

    // Scrolls the input being edited, when it lies in this view, above the keyboard now.
    void adjustOffsetToIdealIfNeeded();

    void touchesEnded(const Touch& touch) override;

protected:
    void didMoveToWindow() override;

private:
    void keyboardWillShow(const Rect& keyboardFrame);
    void keyboardWillHide();
    double coveredHeight(const Rect& keyboardFrame) const;

    std::shared_ptr<void> m_showObserver;
    std::shared_ptr<void> m_hideObserver;
    double m_keyboardInset = 0;
    Rect m_keyboardFrame;
};

} // namespace ui
