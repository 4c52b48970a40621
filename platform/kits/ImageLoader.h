#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kits {

// Fills image views with pictures from web addresses. The placeholder shows at once; the picture
// replaces it when it arrives, at once when the memory cache holds it. An empty address, a failed
// transfer or bytes that are no PNG or JPEG picture leave the placeholder. A newer request on the same
// view supersedes the older one, so a reused cell never shows an earlier row's picture. Transfers go
// through the environment's HTTP client (answers arrive on the run loop); requests for an address
// already on its way wait for the same transfer.
class ImageLoader {
public:
    using Completion =
        std::function<void(const std::shared_ptr<const ui::Image>& image, const std::string& error)>;

    static constexpr std::size_t kMemoryCacheCapacity = 100;

    static ImageLoader& shared();
    // Forgets the cache and every request in flight (their answers are dropped).
    void reset();

    void setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                  std::shared_ptr<const ui::Image> placeholder, const Completion& completion = {});
    // Drops the view's request in flight; the view keeps what it shows.
    void cancel(const ui::ImageView& view);
    // Loads a picture without a view; the completion runs on the run loop (at once from the cache).
    void loadImage(const std::string& url, Completion completion);

    std::shared_ptr<const ui::Image> cachedImage(const std::string& url) const;
    void clearMemoryCache();
    // Transfers started so far (cache hits and joined requests start none).
    int transfersStarted() const { return m_transfersStarted; }

private:
    struct ViewRequest {
        std::weak_ptr<ui::ImageView> view;
        std::string url;
        unsigned generation = 0;
    };

    void fetch(const std::string& url, Completion completion);
    void deliver(const std::string& url, const std::shared_ptr<const ui::Image>& image,
                 const std::string& error);
    void remember(const std::string& url, const std::shared_ptr<const ui::Image>& image);
    void pruneViewRequests();

    std::map<std::string, std::shared_ptr<const ui::Image>> m_cache;
    std::deque<std::string> m_cacheOrder; // oldest first
    std::map<std::string, std::vector<Completion>> m_waiting;
    std::map<const ui::ImageView*, ViewRequest> m_viewRequests;
    unsigned m_generation = 0;
    unsigned m_epoch = 0; // bumped by reset: answers of older transfers are dropped
    int m_transfersStarted = 0;
};

} // namespace kits
