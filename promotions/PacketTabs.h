#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The two tab buttons of the red-packet pages (tags 666 and 667, the selected title red), the red
// indicator under the selected one and the horizontal pager they switch.
class PacketTabs {
public:
    static constexpr int kFirstTag = 666;
    static constexpr int kPagerTag = 200;
    static constexpr double kSwitchSeconds = 0.35;
    static ui::Color red();

    // Adds the buttons and the indicator (its height given) to `host`; a press calls `pressed` with the
    // button's page.
    PacketTabs(ui::View& host, const std::string& first, const std::string& second, double indicatorHeight,
               std::function<void(int page)> pressed);

    // Colours the titles and moves the indicator (animated) to `page`; with `scroll`, the pager too.
    void select(int page, bool scroll);
    // The page the pager rests on: its offset divided by the width, cut to a whole number.
    int restingPage() const;

    std::vector<std::shared_ptr<ui::Button>> buttons;
    std::shared_ptr<ui::View> redView;
    std::shared_ptr<ui::ScrollView> scrollView;

private:
    double m_width;
};
