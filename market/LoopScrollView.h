#pragma once

#include "market/CarouselItem.h"

#include "platform/ui/ScrollView.h"

#include <functional>
#include <memory>
#include <vector>

namespace foundation {
class Timer;
}
namespace ui {
class ImageView;
class PageControl;
} // namespace ui

// The older home screen's endless banner: the promotional images side by side in a paging scroll view,
// with a copy of the last before the first and of the first after the last, so that paging on from
// either end jumps back into the real pages. It moves on by itself every 2.5 seconds until a drag.
class LoopScrollView : public ui::View, public ui::ScrollViewDelegate {
public:
    // A tapped image gives its tag: 1000 plus the index of its item.
    using TapAction = std::function<void(int tag)>;

    static constexpr int kFirstImageTag = 1000;
    static constexpr double kInterval = 2.5;
    static constexpr double kPageControlHeight = 30;

    explicit LoopScrollView(const ui::Rect& frame);
    ~LoopScrollView() override;

    std::string_view className() const override { return "LoopScrollView"; }

    // Shows the items; with none, the placeholder picture over whatever was shown.
    void createLoopScrollViewWithImageNameArr(const std::vector<CarouselItem>& items,
                                              const TapAction& action);
    void createimageViewWithImageNameArr(const std::vector<CarouselItem>& items, const TapAction& action);
    void createPageControlWithImageNameArr(const std::vector<CarouselItem>& items);
    void addTimer();
    void nextPageImageView();
    // Stops the automatic paging (a new request for the banner's items is on its way).
    void stopTimer();

    void scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

    const std::shared_ptr<foundation::Timer>& timer() const { return _timer; }
    void setTimer(std::shared_ptr<foundation::Timer> timer) { _timer = std::move(timer); }
    const std::shared_ptr<ui::ScrollView>& scrollView() const { return _scrollView; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return _pageControl; }

private:
    std::shared_ptr<ui::ScrollView> _scrollView;
    std::shared_ptr<ui::PageControl> _pageControl;
    std::shared_ptr<foundation::Timer> _timer;
    std::vector<std::shared_ptr<ui::ImageView>> m_imageViews;
};
