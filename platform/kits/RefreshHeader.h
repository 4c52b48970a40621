#pragma once

#include "platform/kits/RefreshControl.h"

namespace kits {

// The pull-to-refresh header: above the content of a scroll view (a table, a page, a web view's
// scroll view); pulling the content down past it and letting go starts it.
class RefreshHeader : public RefreshControl {
public:
    // Makes a header with the action and attaches it to the scroll view (replacing its old header).
    static std::shared_ptr<RefreshHeader> attach(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                 Action action);

    RefreshHeader();

    std::string_view className() const override { return "RefreshHeader"; }

    double pulledDistance() const override;

protected:
    void place(ui::ScrollView& scrollView) override;
    ui::EdgeInsets refreshingInset(const ui::EdgeInsets& insets, bool refreshing) const override;
    void revealOnStart(ui::ScrollView& scrollView) override;
    void settleOnEnd(ui::ScrollView& scrollView) override;
};

} // namespace kits
