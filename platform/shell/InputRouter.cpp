#include "platform/shell/InputRouter.h"

#include "platform/shell/WebViewPages.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace shell {

namespace {

// A paging scroll view is flung by a wheel step, so that one step turns one page.
constexpr double kPagingFling = 1000;

// Runs the action with the first responder seen as both kinds of input. Both pointers are null
// when the responder is some other view, so an action must test each. The shared pointers here
// keep the responder alive until the action returns, even if the action makes it leave the screen.
template <class Action> void withResponder(ui::Window& window, Action action) {
    auto responder = window.firstResponder();
    if (!responder) return;
    auto field = std::dynamic_pointer_cast<ui::TextField>(responder);
    auto text = std::dynamic_pointer_cast<ui::TextView>(responder);
    action(field.get(), text.get());
}

// Content that fits its view has equal offsets at both ends, yet it still counts as scrollable
// when it always bounces in that direction.
bool canScroll(const ui::ScrollView& scroll, bool vertical) {
    if (!scroll.scrollEnabled) return false;
    ui::Point lo = scroll.minimumContentOffset(), hi = scroll.maximumContentOffset();
    return vertical ? (hi.y > lo.y || scroll.alwaysBounceVertical)
                    : (hi.x > lo.x || scroll.alwaysBounceHorizontal);
}

} // namespace

void InputRouter::pointerDown(ui::Window& window, ui::Point point, double time) {
    if (m_touching) return;
    // The keyboard is asked first, so a press on it never reaches the views beneath. A press that
    // hits no key leaves m_keyPress empty and is still swallowed: its release finds neither a key
    // nor a touch.
    if (auto area = render::KeyboardLayout::area(window); area && area->contains(point)) {
        m_keyPress = render::KeyboardLayout::keyAt(window.keyboard().type(), *area, point);
        return;
    }
    m_touching = true;
    m_moved = false;
    m_downAt = point;
    window.touchBegan(point, time);
}

void InputRouter::pointerMoved(ui::Window& window, ui::Point point, double time) {
    if (!m_touching) return;
    // Once set, this holds until the next press, so a drag that returns to its start is still no
    // tap. Moving 6 right and 6 down gives about 8.5, over the slop of 8; exactly 8 is still a
    // tap.
    if (std::hypot(point.x - m_downAt.x, point.y - m_downAt.y) > kTapSlop) m_moved = true;
    window.touchMoved(point, time);
}

void InputRouter::pointerUp(ui::Window& window, ui::Point point, double time) {
    // A key types on release, and only if the pointer is then over a key with the same label, so
    // sliding off cancels it. The area is asked for again because the keyboard may have gone since
    // the press.
    if (m_keyPress) {
        auto pressed = *m_keyPress;
        m_keyPress.reset();
        auto area = render::KeyboardLayout::area(window);
        auto released =
            area ? render::KeyboardLayout::keyAt(window.keyboard().type(), *area, point) : std::nullopt;
        if (released && released->label == pressed.label) type(window, pressed);
        return;
    }
    if (!m_touching) return;
    m_touching = false;
    // The link is looked up before the touch ends, because ending it can change what lies under
    // the point. Link holds the web view weakly for the same reason.
    std::optional<Link> link = m_moved ? std::nullopt : linkUnder(window, point);
    window.touchEnded(point, time);
    if (!link) return;
    // The page may have gone with the touch (a screen popped); only a web view still shown follows.
    if (auto web = link->web.lock(); web && web->window()) web->followLink(link->href);
}

std::optional<InputRouter::Link> InputRouter::linkUnder(ui::Window& window, ui::Point point) {
    auto hit = window.hitTest(point);
    // The hit is often a view inside the web view, so the search climbs. The nearest web view
    // decides: if it has no link at the point, views further out are not asked.
    for (ui::View* v = hit.get(); v; v = v->superviewPointer())
        if (auto* web = dynamic_cast<ui::WebView*>(v)) {
            ui::Point inPage = web->scrollView()->convertPointFrom(point, nullptr);
            auto href = m_pages.linkAt(*web, inPage);
            if (!href) return std::nullopt;
            return Link{std::static_pointer_cast<ui::WebView>(web->self()), *href};
        }
    return std::nullopt;
}

ui::ScrollView* InputRouter::scrollViewUnder(ui::Window& window, ui::Point point, bool vertical) {
    auto hit = window.hitTest(point);
    // The innermost scroll view that can move in this direction wins. A sideways strip inside a
    // vertical list thus leaves a vertical step to the list.
    for (ui::View* v = hit.get(); v; v = v->superviewPointer())
        if (auto* scroll = dynamic_cast<ui::ScrollView*>(v); scroll && canScroll(*scroll, vertical))
            return scroll;
    return nullptr;
}

void InputRouter::wheel(ui::Window& window, ui::Point point, double dx, double dy) {
    if (m_touching || (dx == 0 && dy == 0)) return;
    // A step moves one axis only, the larger, and a tie goes to the vertical: dx 3 with dy -5
    // becomes a drag of 0, -5.
    bool vertical = std::fabs(dy) >= std::fabs(dx);
    ui::ScrollView* scroll = scrollViewUnder(window, point, vertical);
    if (!scroll) return;
    // Holds the view until the drag has ended, as what the drag sets off may remove it from the
    // window.
    std::shared_ptr<ui::View> keep = scroll->self();
    ui::Point move = vertical ? ui::Point{0, dy} : ui::Point{dx, 0};
    scroll->beginDragging();
    scroll->dragBy(move);
    ui::Point velocity{0, 0};
    // Only the direction of the step counts here: a drag of 0, -5 ends with the velocity 0, -1000.
    // Other scroll views end at rest, having moved by just the step.
    if (scroll->pagingEnabled)
        velocity = {move.x == 0 ? 0 : std::copysign(kPagingFling, move.x),
                    move.y == 0 ? 0 : std::copysign(kPagingFling, move.y)};
    scroll->endDragging(velocity);
}

void InputRouter::type(ui::Window& window, const render::KeyboardLayout::Key& key) {
    using Kind = render::KeyboardLayout::Key::Kind;
    switch (key.kind) {
    case Kind::Character:
    case Kind::Space:
        return text(window, key.text);
    case Kind::Backspace:
        return this->key(window, Key::Backspace);
    case Kind::Return:
        return this->key(window, Key::Return);
    }
}

void InputRouter::text(ui::Window& window, const std::string& typed) {
    withResponder(window, [&](ui::TextField* field, ui::TextView* view) {
        if (field) {
            // Read before the insertion, which may itself change the marked range. The text view
            // needs no such step, as it has one call that commits over the composition.
            bool composing = field->markedTextRange().has_value();
            field->insertText(typed);
            if (composing) field->unmarkText();
        } else if (view) {
            if (view->markedTextRange())
                view->commitMarkedText(typed);
            else
                view->insertText(typed);
        }
    });
}

void InputRouter::composition(ui::Window& window, const std::string& composed) {
    withResponder(window, [&](ui::TextField* field, ui::TextView* view) {
        if (field) {
            // An abandoned composition with nothing marked must not touch the text. Otherwise the
            // empty text first replaces the marked one, and unmarking then ends the composition.
            if (composed.empty() && !field->markedTextRange()) return;
            field->setMarkedText(composed);
            if (composed.empty()) field->unmarkText();
        } else if (view) {
            if (composed.empty() && !view->markedTextRange()) return;
            if (composed.empty())
                view->commitMarkedText("");
            else
                view->setMarkedText(composed);
        }
    });
}

void InputRouter::key(ui::Window& window, Key key) {
    withResponder(window, [&](ui::TextField* field, ui::TextView* view) {
        if (field) {
            if (key == Key::Return)
                field->pressReturn();
            else
                field->deleteBackward();
        } else if (view) {
            if (key == Key::Return)
                view->pressReturn();
            else
                view->deleteBackward();
        }
    });
}

void InputRouter::paste(ui::Window& window, const std::string& pasted) {
    withResponder(window, [&](ui::TextField* field, ui::TextView* view) {
        if (field) field->paste(pasted);
        if (view) view->paste(pasted);
    });
}

void InputRouter::goBack(ui::Window& window, double time) {
    if (m_touching) return;
    auto nav = ui::NavigationController::frontOf(window);
    auto control = nav ? nav->backControl() : nullptr;
    if (!control || !control->window()) return;
    ui::Point centre = control->convertPointTo(control->bounds().center(), nullptr);
    auto hit = window.hitTest(centre);
    // The hit may be a part inside the control or a container around it. Anything else means
    // another view covers the button, and no tap is sent.
    if (!hit || !(hit->isDescendantOf(control.get()) || control->isDescendantOf(hit.get()))) return;
    window.touchBegan(centre, time);
    window.touchEnded(centre, time + 0.05);
}

} // namespace shell
