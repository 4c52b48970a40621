#pragma once

#include <memory>
#include <utility>

namespace ui {

class GestureRecognizer;

// Binds a control, a gesture or a callback to a member function of its owner (a screen, a cell),
// holding the owner weakly: the call reaches the method while the owner lives and does nothing once
// it has gone, so whatever keeps the callable never keeps its owner alive.
//
//     button->addTarget(TouchUpInside, ui::bindAction(self(), &AboutUsViewController::btnClick, tag));
//
// The owner may be given through any pointer type of its hierarchy (a screen's `self()`, a view's
// `self()`); the method's class is what it is taken to be.

// A callable without arguments (target-action, bar button items, timers, refresh blocks) that calls
// the method with the `bound` values.
template <class C, class R, class... Params, class T, class... Bound>
auto bindAction(const std::shared_ptr<T>& owner, R (C::*method)(Params...), Bound... bound) {
    return [weak = std::weak_ptr<C>(std::static_pointer_cast<C>(owner)), method, bound...] {
        if (auto me = weak.lock()) ((*me).*method)(bound...);
    };
}

// A gesture recogniser's action: the same, called with the recogniser, which it does not pass on.
template <class C, class R, class... Params, class T, class... Bound>
auto bindGesture(const std::shared_ptr<T>& owner, R (C::*method)(Params...), Bound... bound) {
    return [action = bindAction(owner, method, bound...)](GestureRecognizer&) { action(); };
}

// A block that passes its arguments on to the method (notifications, answers of kits and cells).
template <class C, class R, class... Params, class T>
auto bindBlock(const std::shared_ptr<T>& owner, R (C::*method)(Params...)) {
    return [weak = std::weak_ptr<C>(std::static_pointer_cast<C>(owner)), method](Params... args) {
        if (auto me = weak.lock()) ((*me).*method)(std::forward<Params>(args)...);
    };
}

} // namespace ui
