#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace ui {

// One tap: recognised when the finger lifts within a few points of where it went down.
class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    std::string_view className() const override { return "TapGestureRecognizer"; }
    // A tag of the recogniser's own, for finding it again among a view's recognisers.
    int tag = 0;

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;

private:
    Point m_start;
};

} // namespace ui
