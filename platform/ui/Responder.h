#pragma once

#include <memory>

namespace ui {

class Touch;

// Something that takes part in the chain that touches travel along: views, then their controllers,
// then the superview, up to the window. A touch nobody takes goes on to the next responder.
class Responder : public std::enable_shared_from_this<Responder> {
public:
    virtual ~Responder() = default;

    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);
};

} // namespace ui
