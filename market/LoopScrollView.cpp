/*
 * Lays out one page per item plus a copy at each end, and keeps the offset inside the real pages.
 * createLoopScrollViewWithImageNameArr sizes the scroll view, then fills in the images, the page
 * control and the timer. Timer and finger both move the same offset, and scrollViewDidScroll
 * reacts to either by wrapping it and updating the page control. Dragging suspends the timer.
 */
#include "market/LoopScrollView.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/kits/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WeakBinding.h"

#include <cmath>

namespace {

constexpr const char* kLoopScrollViewPlaceholder = "yt_scorllerDefultImage";

} // namespace

LoopScrollView::LoopScrollView(const ui::Rect& frame) : ui::View(frame) {}

LoopScrollView::~LoopScrollView() {
    // The timer repeats, so it is invalidated here rather than left scheduled after the view is
    // gone.
    stopTimer();
}

void LoopScrollView::createLoopScrollViewWithImageNameArr(const std::vector<CarouselItem>& items,
                                                          const TapAction& action) {
    // Returning early also protects the image loop, where count - 1 would wrap round for a count
    // of zero.
    if (items.empty()) {
        auto placeholder = ui::make<ui::ImageView>(bounds());
        placeholder->setImage(ui::Image::named(kLoopScrollViewPlaceholder));
        placeholder->setContentMode(ui::ContentMode::AspectFit);
        addSubview(placeholder);
        return;
    }
    const double width = bounds().width();
    // Built once and reused; later calls change just the content size, offset and images.
    if (!_scrollView) {
        _scrollView = ui::make<ui::ScrollView>(bounds());
        _scrollView->setBackgroundColor(ui::Color::clear());
        _scrollView->pagingEnabled = true;
        _scrollView->showsHorizontalScrollIndicator = false;
        _scrollView->setDelegate(std::static_pointer_cast<LoopScrollView>(self()));
        addSubview(_scrollView);
    }
    // Three items at width 320 give (3 + 2) * 320 = 1600.
    _scrollView->setContentSize({(static_cast<double>(items.size()) + 2) * width, bounds().height()});
    // Page 0 holds the copy of the last item, so the first real item is one width in.
    _scrollView->setContentOffset({width, 0});
    createimageViewWithImageNameArr(items, action);
    createPageControlWithImageNameArr(items);
    addTimer();
}

void LoopScrollView::createimageViewWithImageNameArr(const std::vector<CarouselItem>& items,
                                                     const TapAction& action) {
    for (const auto& old : m_imageViews)
        old->removeFromSuperview();
    m_imageViews.clear();
    const std::size_t count = items.size();
    const double width = bounds().width();
    // With three items the five views show items 2, 0, 1, 2, 0.
    for (std::size_t i = 0; i < count + 2; ++i) {
        // The first view shows the last item, the last view the first.
        std::size_t item = i == 0 ? count - 1 : i == count + 1 ? 0 : i - 1;
        auto image =
            ui::make<ui::ImageView>(ui::Rect{static_cast<double>(i) * width, 0, width, bounds().height()});
        // The tag follows the item, not the position, so a tap on a copy reports the same tag as
        // the real page.
        int tag = kFirstImageTag + static_cast<int>(item);
        image->setTag(tag);
        // The pictures keep their proportions, filling the banner (the strip's pictures are taller).
        image->setContentMode(ui::ContentMode::AspectFill);
        // AspectFill can draw past the frame, which would spill into the neighbouring pages.
        image->setClipsToBounds(true);
        image->setUserInteractionEnabled(true);
        kits::ImageLoader::shared().setImage(image, items[item].imgUrl(),
                                             ui::Image::named(kLoopScrollViewPlaceholder));
        // The action is captured by copy, since the tap comes long after the caller's reference
        // may have ended.
        image->addGestureRecognizer(
            std::make_shared<ui::TapGestureRecognizer>([action, tag](ui::GestureRecognizer&) {
                if (action) action(tag);
            }));
        _scrollView->addSubview(image);
        m_imageViews.push_back(image);
    }
}

void LoopScrollView::createPageControlWithImageNameArr(const std::vector<CarouselItem>& items) {
    if (!_pageControl) {
        _pageControl = ui::make<ui::PageControl>(
            ui::Rect{0, bounds().height() - kPageControlHeight, bounds().width(), kPageControlHeight});
        // Lets touches in the bottom strip reach the images beneath.
        _pageControl->setUserInteractionEnabled(false);
        addSubview(_pageControl);
    }
    // Counts the items without the two copies.
    _pageControl->setNumberOfPages(static_cast<int>(items.size()));
    _pageControl->setCurrentPage(0);
}

void LoopScrollView::addTimer() {
    // Called for new items and after each drag; stopping first keeps two timers from paging at
    // once.
    stopTimer();
    _timer = foundation::Environment::current().runLoop->scheduleTimer(
        kInterval, true, ui::bindAction(self(), &LoopScrollView::nextPageImageView));
}

void LoopScrollView::stopTimer() {
    if (_timer) _timer->invalidate();
    _timer.reset();
}

void LoopScrollView::nextPageImageView() {
    if (!_scrollView) return;
    const double width = bounds().width();
    // Rounding absorbs an offset slightly off a page: 639.9 / 320 counts as page 2, so the next
    // target is 960.
    double page = std::round(_scrollView->contentOffset().x / width);
    _scrollView->setContentOffset({(page + 1) * width, 0}, true);
}

// For three items at width 320, offset 0 jumps to 1600 - 640 = 960 and offset 1280 jumps to 320.
// Both targets lie strictly between the two limits, so a scroll callback caused by the jump does
// not jump again.
void LoopScrollView::scrollViewDidScroll(ui::ScrollView& scrollView) {
    const double width = bounds().width();
    const double contentWidth = scrollView.contentSize().width;
    double offset = scrollView.contentOffset().x;
    // From the copy at either end to the real page it shows.
    if (offset <= 0)
        scrollView.setContentOffset({contentWidth - 2 * width, 0});
    else if (offset >= contentWidth - width)
        scrollView.setContentOffset({width, 0});
    offset = scrollView.contentOffset().x;
    // The page control is created after the first offset is set, hence the check. The cast drops
    // the fraction: 700 / 320 - 1 = 1.19 gives page 1, and 960 gives page 2.
    if (_pageControl) _pageControl->setCurrentPage(static_cast<int>(offset / width - 1));
}

void LoopScrollView::scrollViewWillBeginDragging(ui::ScrollView&) {
    stopTimer();
}

// Starts a full new interval, whether or not the strip is still gliding.
void LoopScrollView::scrollViewDidEndDragging(ui::ScrollView&, bool) {
    addTimer();
}
