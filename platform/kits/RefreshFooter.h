#pragma once

#include "platform/kits/RefreshControl.h"

namespace kits {

// The load-more footer: below the end of a table's content (or the bottom of the view, when the
// content is shorter); pulling the content up past it and letting go starts it. After the last page
// the owner may end it with "no more data", which stops further pulls until reset.
class RefreshFooter : public RefreshControl {
public:
    static constexpr double kFooterHeight = 44;

    static std::shared_ptr<RefreshFooter> attach(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                 Action action);

    RefreshFooter();

    std::string_view className() const override { return "RefreshFooter"; }

    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

    double pulledDistance() const override;

protected:
    void place(ui::ScrollView& scrollView) override;
    ui::EdgeInsets refreshingInset(const ui::EdgeInsets& insets, bool refreshing) const override;
    void revealOnStart(ui::ScrollView& scrollView) override;
    void settleOnEnd(ui::ScrollView& scrollView) override;
};

} // namespace kits
