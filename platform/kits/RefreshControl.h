#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kits {

// What the pull-to-refresh header and the load-more footer share: attached to a scroll view, they
// watch its drags. Pulling the content past the edge by the control's height arms it (Pulling);
// releasing there starts it (Refreshing), which widens the scroll view's inset so the control stays in
// sight and runs the action at once. Beginning in code does the same. The owner ends it when its load
// is done; ending one that is not refreshing does nothing. The state's text is shown in a label.
class RefreshControl : public ui::View {
public:
    enum class State { Idle, Pulling, Refreshing, NoMoreData };
    using Action = std::function<void()>;

    static constexpr double kHeight = 54;

    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }
    void setAction(Action action) { m_action = std::move(action); }

    // Starts refreshing and runs the action before returning; nothing when already refreshing.
    void beginRefreshing();
    void endRefreshing();

    // The scroll view the control is attached to (empty once detached).
    std::shared_ptr<ui::ScrollView> scrollView() const { return m_scrollView.lock(); }
    // Detaches from the scroll view, giving back the inset it took: for the owner's teardown.
    void removeFromScrollView();

    // How far the content is pulled past the control's edge now (0 when not pulled).
    virtual double pulledDistance() const = 0;
    // The text shown in each state; the label shows the current one.
    void setTitle(State state, const std::string& title);
    std::string title(State state) const;
    const std::shared_ptr<ui::Label>& stateLabel() const { return m_stateLabel; }

    void layoutSubviews() override;

protected:
    RefreshControl();
    // Adds the control to a scroll view (replacing one of the same class) and starts watching it.
    void attachTo(const std::shared_ptr<ui::ScrollView>& scrollView);
    void setState(State state);
    // Places the control along its edge of the content.
    virtual void place(ui::ScrollView& scrollView) = 0;
    // The inset the control adds while it refreshes.
    virtual ui::EdgeInsets refreshingInset(const ui::EdgeInsets& insets, bool refreshing) const = 0;
    // Brings the control into sight when it starts, and scrolls back when it ends.
    virtual void revealOnStart(ui::ScrollView& scrollView) = 0;
    virtual void settleOnEnd(ui::ScrollView& scrollView) = 0;
    void didMoveToSuperview() override;

private:
    void scrollViewEvent(ui::ScrollView& scrollView, ui::ScrollView::Event event);
    void detach(ui::ScrollView& scrollView);

    State m_state = State::Idle;
    Action m_action;
    std::weak_ptr<ui::ScrollView> m_scrollView;
    int m_listener = 0;
    std::shared_ptr<ui::Label> m_stateLabel;
    std::map<State, std::string> m_titles;
};

} // namespace kits
