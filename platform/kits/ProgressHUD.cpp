/*
 * Puts an overlay on a view, takes it off at once or by timer, and logs what its text said. show
 * and both forms of hide pass through syncNotice, which copies the current texts into a notice
 * shared between the overlay and a process-wide history. The texts are public fields that may
 * change after show, so they are reread on each pass. An overlay keeps at most one pending hide
 * timer, and a plain hide cancels it.
 */
#include "platform/kits/ProgressHUD.h"

#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace kits {

namespace {

std::vector<std::shared_ptr<ProgressHUD::Notice>>& history() {
    static std::vector<std::shared_ptr<ProgressHUD::Notice>> notices;
    return notices;
}

double now() {
    auto loop = foundation::Environment::current().runLoop;
    return loop ? loop->now() : 0;
}

} // namespace

ProgressHUD::ProgressHUD(const ui::Rect& frame) : ui::View(frame) {
    setBackgroundColor(ui::Color::clear());
    setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const std::shared_ptr<ui::View>& view,
                                                         bool animated) {
    if (!view) return nullptr;
    auto hud = ui::make<ProgressHUD>(view->bounds());
    view->addSubview(hud);
    hud->show(animated);
    return hud;
}

std::vector<std::shared_ptr<ProgressHUD>> ProgressHUD::allHUDsForView(const std::shared_ptr<ui::View>& view) {
    std::vector<std::shared_ptr<ProgressHUD>> huds;
    if (!view) return huds;
    for (const auto& child : view->subviews())
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(child)) huds.push_back(hud);
    return huds;
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(const std::shared_ptr<ui::View>& view) {
    auto huds = allHUDsForView(view);
    return huds.empty() ? nullptr : huds.back();
}

bool ProgressHUD::hideHUDForView(const std::shared_ptr<ui::View>& view, bool animated) {
    auto hud = HUDForView(view);
    if (!hud) return false;
    hud->removeFromSuperViewOnHide = true;
    hud->hide(animated);
    return true;
}

int ProgressHUD::hideAllHUDsForView(const std::shared_ptr<ui::View>& view, bool animated) {
    auto huds = allHUDsForView(view);
    // The list is separate from the view's subviews, so removing overlays does not disturb the
    // loop.
    for (auto& hud : huds) {
        hud->removeFromSuperViewOnHide = true;
        hud->hide(animated);
    }
    return static_cast<int>(huds.size());
}

std::shared_ptr<ProgressHUD> ProgressHUD::showErrorNotice(const std::shared_ptr<ui::View>& view,
                                                          const std::string& text, double delay) {
    if (!view) return nullptr;
    auto hud = ui::make<ProgressHUD>(view->bounds());
    hud->mode = Mode::CustomView;
    hud->customView = ui::make<ErrorMarkView>();
    hud->addSubview(hud->customView);
    // Text and parent are set before show, whose syncNotice records both; the timed hide then adds
    // the delay to the same notice.
    hud->labelText = text;
    view->addSubview(hud);
    hud->show(true);
    hud->hide(true, delay);
    return hud;
}

void ProgressHUD::show(bool) {
    if (m_showing) return;
    m_showing = true;
    // Kept in the overlay because the notice may not exist yet: a plain spinner given a text after
    // show gets its entry at hide, still with this time.
    m_shownAt = now();
    setHidden(false);
    setAlpha(1);
    syncNotice();
}

void ProgressHUD::showWhileWaiting(double delay, bool animated) {
    show(animated);
    hide(animated, delay);
}

void ProgressHUD::hide(bool) {
    // Done even when the overlay is not showing, so an old timer cannot cut a later show short.
    if (m_hideTimer) m_hideTimer->invalidate();
    m_hideTimer.reset();
    if (!m_showing) return;
    m_showing = false;
    // Must come before the removal, while the superview still tells whether the overlay was on a
    // window.
    if (Notice* notice = syncNotice()) notice->hiddenAt = now();
    // The superview may hold the last other reference; this one lasts until the method returns.
    std::shared_ptr<ui::View> keep = self();
    setAlpha(0);
    if (removeFromSuperViewOnHide) removeFromSuperview();
}

void ProgressHUD::hide(bool animated, double afterDelay) {
    if (Notice* notice = syncNotice()) notice->delay = afterDelay;
    auto loop = foundation::Environment::current().runLoop;
    // With no clock to wait on, the overlay hides now.
    if (!loop) return hide(animated);
    if (m_hideTimer) m_hideTimer->invalidate();
    // The overlay owns the timer, so a strong capture could keep both alive in a circle.
    std::weak_ptr<ui::View> weak = self();
    m_hideTimer = loop->scheduleTimer(afterDelay, false, [weak, animated] {
        if (auto hud = std::static_pointer_cast<ProgressHUD>(weak.lock())) hud->hide(animated);
    });
}

ProgressHUD::Notice* ProgressHUD::syncNotice() {
    // A spinner without text is no notice. Otherwise the pointer returned stays valid while the
    // overlay lives, since m_notice shares ownership even after the history is cleared.
    if (mode == Mode::Indeterminate && labelText.empty() && detailsLabelText.empty()) return nullptr;
    if (!m_notice) {
        m_notice = std::make_shared<Notice>();
        m_notice->shownAt = m_shownAt;
        history().push_back(m_notice);
    }
    Notice& notice = *m_notice;
    notice.text = labelText;
    notice.detailText = detailsLabelText;
    notice.onWindow = dynamic_cast<ui::Window*>(superviewPointer()) != nullptr;
    return &notice;
}

std::vector<ProgressHUD::Notice> ProgressHUD::noticeHistory() {
    std::vector<Notice> notices;
    for (const auto& notice : history())
        notices.push_back(*notice);
    return notices;
}

void ProgressHUD::clearNoticeHistory() {
    history().clear();
}

} // namespace kits
