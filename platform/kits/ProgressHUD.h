#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foundation {
class Timer;
}

namespace kits {

// The progress overlay: a box over a view (covering it, so touches under it are taken) with an
// activity indicator, a text-only notice, or a custom view such as the error mark. Overlays stack on
// their view, the latest on top; hiding "the overlay of a view" takes the most recent one. Timed hides
// run on the run loop's clock. Every text notice shown is kept in a history for tests.
class ProgressHUD : public ui::View {
public:
    enum class Mode { Indeterminate, Text, CustomView };

    // One text notice as shown: where, what, for how long (when a timed hide was asked), when.
    struct Notice {
        std::string text;
        std::string detailText;
        std::optional<double> delay;
        double shownAt = 0;
        std::optional<double> hiddenAt;
        bool onWindow = false;
    };

    explicit ProgressHUD(const ui::Rect& frame);

    std::string_view className() const override { return "ProgressHUD"; }

    // Makes an overlay covering the view, adds it on top and shows it.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(const std::shared_ptr<ui::View>& view, bool animated);
    // Hides and removes the most recent overlay of the view; false when it has none.
    static bool hideHUDForView(const std::shared_ptr<ui::View>& view, bool animated);
    // Hides and removes every overlay of the view; returns how many.
    static int hideAllHUDsForView(const std::shared_ptr<ui::View>& view, bool animated);
    static std::shared_ptr<ProgressHUD> HUDForView(const std::shared_ptr<ui::View>& view);
    static std::vector<std::shared_ptr<ProgressHUD>> allHUDsForView(const std::shared_ptr<ui::View>& view);
    // A notice with the error mark and a text, hidden after `delay` seconds.
    static std::shared_ptr<ProgressHUD> showErrorNotice(const std::shared_ptr<ui::View>& view,
                                                        const std::string& text, double delay);

    Mode mode = Mode::Indeterminate;
    std::string labelText;
    std::string detailsLabelText;
    ui::Font labelFont = ui::Font::boldSystemFont(16);
    ui::Font detailsLabelFont = ui::Font::boldSystemFont(12);
    double xOffset = 0;
    double yOffset = 0;
    double margin = 20;
    bool removeFromSuperViewOnHide = true;
    bool dimBackground = false;
    std::shared_ptr<ui::View> customView;

    void show(bool animated);
    void hide(bool animated);
    // Hides after `delay` seconds on the run loop's clock (fractions honoured).
    void hide(bool animated, double afterDelay);
    // Shows now and hides after `delay` seconds (the wait a worker would do).
    void showWhileWaiting(double delay, bool animated = true);
    bool isShowing() const { return m_showing; }

    // Every text notice shown since the last clear, oldest first.
    static std::vector<Notice> noticeHistory();
    static void clearNoticeHistory();

private:
    // Creates or refreshes this overlay's entry in the notice history (text notices only).
    Notice* syncNotice();

    bool m_showing = false;
    double m_shownAt = 0;
    std::shared_ptr<Notice> m_notice;
    std::shared_ptr<foundation::Timer> m_hideTimer;
};

// The cross drawn in an error notice.
class ErrorMarkView : public ui::View {
public:
    ErrorMarkView() : ui::View(ui::Rect{0, 0, 37, 37}) {}
    std::string_view className() const override { return "ErrorMarkView"; }
};

} // namespace kits
